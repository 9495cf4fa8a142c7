#ifndef HVMODELITEM_H
#define HVMODELITEM_H

#include "HvExport.h"

#include <cstddef>

class HvModel;

// One item of a model, as its itemSelected action names it.
struct HV_EXPORT HvModelItem
{
    HvModel *model = nullptr;
    std::size_t index = 0;
};

#endif
