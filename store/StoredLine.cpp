/*
 * Builds a drawing's line in memory, formatting its text; its number stays 0.
 */
#include "store/StoredLine.h"

namespace zemplor {

StoredLine StoredLine::MakeDrawing(const ParsedDraw& draw, const Game& game)
{
    StoredLine line;
    line.kind = Kind::Drawing;
    line.text = FormatDrawLine(draw.date, draw.record, game);
    line.draw = draw;
    return line;
}

} // namespace zemplor
