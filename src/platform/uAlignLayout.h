#pragma once
// The classic align/anchor placement that Qt lacks. Aligned children of a container are placed
// in creation order (top, bottom, left, right, then client in what is left); anchored children
// keep their distances to the anchored sides when the container changes size, and a child with
// neither side of an axis anchored keeps its centre in proportion.
//
// Geometry of controls goes through SetBounds and friends, so the distances stay known, and the
// placement is applied at once, also for containers that are not shown yet.
#include <QRect>
#include <QWidget>

namespace vedar {

enum class TAlign { None, Top, Bottom, Left, Right, Client, Custom };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
inline constexpr TAnchors kDefaultAnchors = akLeft | akTop;

// Gives the control its place in the creation order of its container's children.
void RegisterControl(QWidget* control);

TAlign GetAlign(const QWidget* control);
void SetAlign(QWidget* control, TAlign align);
TAnchors GetAnchors(const QWidget* control);
void SetAnchors(QWidget* control, TAnchors anchors);

// Places the control (relative to its parent's client area) and takes the new place as the one
// its anchors keep.
void SetBounds(QWidget* control, const QRect& bounds);
// These four keep the value within BoundedPlace.
void SetLeft(QWidget* control, int left);
void SetTop(QWidget* control, int top);
void SetWidth(QWidget* control, int width);
void SetHeight(QWidget* control, int height);

// A place or size as a structure file gives it, kept within Qt's largest widget size either way:
// a place plus a size, or a number of lines times a height, then still fits an int.
int BoundedPlace(long long value);

// The area of a container that its children share.
QRect ClientRect(const QWidget* container);

// Places the children of a container for its present size (anchored first, then aligned) and
// goes on into the children whose size changed.
void ApplyLayout(QWidget* container);

// The aligned sibling that a splitter of the given side resizes: the nearest earlier visible
// sibling with the same align, or none.
QWidget* AlignedNeighbour(QWidget* splitter);

}  // namespace vedar
