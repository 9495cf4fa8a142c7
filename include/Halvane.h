#ifndef HALVANE_H
#define HALVANE_H

// Every public header of the toolkit.
#include "Hv.h"
#include "HvAction.h"
#include "HvCairoGraphicsBackend.h"
#include "HvCanvas.h"
#include "HvCanvasInfo.h"
#include "HvColor.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvEventSourceX.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvObject.h"
#include "HvObserver.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvPoint.h"
#include "HvPointF.h"
#include "HvRect.h"
#include "HvShortcut.h"
#include "HvSize.h"
#include "HvSystemWindow.h"
#include "HvTimer.h"
#include "HvWidget.h"
#include "HvWindowX.h"

#endif
