// The listeners of a layout traversal: IElementsListener gets one call per control (in id order or
// in relation order), IElementRelationsListener one call per relation (the first item of a group,
// the right neighbour, the neighbour below). The controls stay the traverser's.
#pragma once

namespace RavidiDorodur::Controls {
class CDBControl;
}

namespace RavidiDorodur::Library {

class IElementsListener {
public:
    virtual ~IElementsListener() = default;
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnElement(Controls::CDBControl* control) = 0;
};

// The first argument of each relation is the control of the element's parent group, null at the
// top level.
class IElementRelationsListener {
public:
    virtual ~IElementRelationsListener() = default;
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnFirstGroupItem(Controls::CDBControl* parent, Controls::CDBControl* group,
                                  Controls::CDBControl* item) = 0;
    virtual void OnRightItem(Controls::CDBControl* parent, Controls::CDBControl* control,
                             Controls::CDBControl* right) = 0;
    virtual void OnBelowItem(Controls::CDBControl* parent, Controls::CDBControl* control,
                             Controls::CDBControl* below) = 0;
};

}  // namespace RavidiDorodur::Library
