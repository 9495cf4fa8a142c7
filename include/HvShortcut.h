#ifndef HVSHORTCUT_H
#define HVSHORTCUT_H

#include <memory>
#include <unordered_set>

#include "HvExport.h"

class HvObject;

// The objects that hear one key wherever the focus is. The modifiers of the
// first registration are kept for reading; delivery ignores modifiers.
class HV_EXPORT HvShortcut
{
public:
    HvShortcut(int key, int modifiers);
    HvShortcut(const HvShortcut &) = delete;
    HvShortcut &operator=(const HvShortcut &) = delete;
    virtual ~HvShortcut();

    int key() const;
    int modifiers() const;
    const std::unordered_set<HvObject *> &objects() const;
    void addObject(HvObject *object);
    void removeObject(HvObject *object);

private:
    class HvShortcutImpl;
    std::unique_ptr<HvShortcutImpl> m_impl;
};

#endif
