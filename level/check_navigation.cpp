#include "check_context.h"
#include "check_rules.h"

namespace check {
namespace {

void CheckOverlapList(CheckContext& c, std::size_t first, std::size_t box) {
    if (c.overlapsChecked[first])
        return;
    c.overlapsChecked[first] = 1;
    for (std::size_t at = first;; ++at) {
        if (at >= c.overlaps) {
            c.Fault("overlap", (long long)first,
                    "the list of box " + Num((long long)box) +
                        " runs past the end of the overlaps without its end bit");
            break;
        }
        const uint16_t word = c.image.Overlaps[at];
        if ((word & 0x7FFFu) >= c.boxes)
            c.Fault("overlap", (long long)at, "names box " + Num(word & 0x7FFF) +
                                                  ", the level has " + Num((long long)c.boxes) +
                                                  " boxes");
        if (word & 0x8000)
            break;
    }
}

// The box's overlap field: bits 0-13 are where its list starts, bit 14 marks
// a box blocked while playing, bit 15 a box a door or block may block.
std::size_t OverlapStart(uint16_t field) {
    return field & 0x3FFFu;
}

// A box with no neighbours: original TR1 and TR2 files store 0xFFFF (start
// 16383 with both flags), TR3 files 2047, other tools 16383. Past the end of
// the overlaps these can only mean "none"; TR3 reads a list at 2047 as none
// wherever the table ends.
bool NoOverlaps(const CheckContext& c, std::size_t first) {
    if (first == 0x7FF && c.image.LevelVersion >= LevelVersionTr3)
        return true;
    return first >= c.overlaps && (first == 0x3FFF || first == 0x7FF);
}

} // namespace

void CheckNavigation(CheckContext& c) {
    const LevelImage& image = c.image;
    for (std::size_t b = 0; b < c.boxes; ++b) {
        long long zmin, zmax, xmin, xmax;
        int16_t overlapIndex;
        if (c.tr2) {
            const BoxTr2& box = image.BoxesTr2[b];
            zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
            overlapIndex = box.OverlapIndex;
        } else {
            const BoxTr1& box = image.BoxesTr1[b];
            zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
            overlapIndex = box.OverlapIndex;
        }
        if (zmin >= zmax || xmin >= xmax)
            c.Fault("box", (long long)b, "is empty: z " + Num(zmin) + " to " + Num(zmax) +
                                             ", x " + Num(xmin) + " to " + Num(xmax));
        const std::size_t first = OverlapStart(static_cast<uint16_t>(overlapIndex));
        if (NoOverlaps(c, first))
            continue;
        if (first >= c.overlaps)
            c.Fault("box", (long long)b, "overlap index " + Num((long long)first) +
                                             " is beyond the " + Num((long long)c.overlaps) +
                                             " overlap words");
        else
            CheckOverlapList(c, first, b);
    }
    if (c.tr2)
        c.Counted(image.BoxCount, image.ZonesTr2, "zone");
    else
        c.Counted(image.BoxCount, image.ZonesTr1, "zone");
    if (image.ZoneCount != image.BoxCount)
        c.Fault("zone", -1, Num(image.ZoneCount) + " zones for " + Num(image.BoxCount) +
                                " boxes: the level needs one per box");
}

} // namespace check
