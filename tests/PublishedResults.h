#pragma once

// Files of published results in the two layouts of the New York State lottery's open data, made
// from the histories the project ships: Powerball's "Draw Date,Winning Numbers,Multiplier" (the
// six numbers in one cell, the last the PowerBall) and Mega Millions' "Draw Date,Winning
// Numbers,Mega Ball,Multiplier"; dates MM/DD/YYYY, numbers written with two digits.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zemplor::fixture {

struct ShippedDrawing {
    int year = 0, month = 0, day = 0;
    std::vector<int> numbers; // the regular numbers, then the bonus
};

inline std::vector<ShippedDrawing> ReadShipped(const std::string& game_file)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/" + game_file);
    std::vector<ShippedDrawing> out;
    for (std::string line; std::getline(in, line);) {
        ShippedDrawing d;
        if (std::sscanf(line.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day) != 3)
            continue;
        std::size_t at = line.find(' ');
        while (at != std::string::npos) {
            d.numbers.push_back(std::stoi(line.substr(at + 1)));
            at = line.find(' ', at + 1);
        }
        out.push_back(d);
    }
    return out;
}

enum class Layout { Powerball, MegaMillions };
enum class Order { NewestFirst, OldestFirst };

inline std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

inline std::string PublishedRow(const ShippedDrawing& d, Layout layout)
{
    std::string row = TwoDigits(d.month) + "/" + TwoDigits(d.day) + "/" + std::to_string(d.year) + ",";
    const std::size_t regular = d.numbers.size() - 1;
    for (std::size_t i = 0; i < regular; ++i)
        row += (i ? " " : "") + TwoDigits(d.numbers[i]);
    if (layout == Layout::Powerball)
        return row + " " + TwoDigits(d.numbers.back()) + ",2";
    return row + "," + TwoDigits(d.numbers.back()) + ",";
}

// Every drawing of `drawings` as one file of that layout.
inline std::string PublishedFile(std::vector<ShippedDrawing> drawings, Layout layout, Order order)
{
    std::string text = layout == Layout::Powerball ? "Draw Date,Winning Numbers,Multiplier\r\n"
                                                   : "Draw Date,Winning Numbers,Mega Ball,Multiplier\r\n";
    if (order == Order::NewestFirst)
        std::reverse(drawings.begin(), drawings.end());
    for (const auto& d : drawings)
        text += PublishedRow(d, layout) + "\r\n";
    return text;
}

} // namespace zemplor::fixture
