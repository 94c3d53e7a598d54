/*
 * Implements the engine's display, pointer and drawing interfaces with plain public fields, so a
 * test can set inputs directly and read back what the engine wrote.
 */
#pragma once

// Small stand-ins for what the game supplies to the engine: a display to move, a pointer, a
// drawing context that records what it is told.

#include <string>
#include <vector>

#include "keltoengine/graphics/AttachableDisplay.hpp"
#include "keltoengine/graphics/DrawingContext.hpp"
#include "keltoengine/utils/MouseAttacher.hpp"

namespace features_test {

// The getters and the setters of the same name work on the same fields, so a value the engine
// writes is also what it reads back.
struct FakeDisplay : keltoengine::AttachableDisplay {
    double px = 0, py = 0, rot = 0;
    double x() const override { return px; }
    double y() const override { return py; }
    double rotation() const override { return rot; }
    void x(double v) override { px = v; }
    void y(double v) override { py = v; }
    void rotation(double v) override { rot = v; }
};

// The fields are read at each call, so a test moves the pointer simply by assigning them.
struct FakePointer : keltoengine::PointerSource {
    double px = 0, py = 0;
    double mouseX() const override { return px; }
    double mouseY() const override { return py; }
};

// Keeps one string per call, in call order, so that tests can compare a whole drawing or search
// for a single operation.
struct RecordingContext : keltoengine::DrawingContext {
    std::vector<std::string> ops;
    void lineStyle(double thickness, int color, double alpha) override {
        ops.push_back("style " + num(thickness) + " " + std::to_string(color) + " " + num(alpha));
    }
    void moveTo(double x, double y) override { ops.push_back("move " + num(x) + " " + num(y)); }
    void lineTo(double x, double y) override { ops.push_back("line " + num(x) + " " + num(y)); }
    void drawCircle(double x, double y, double r) override {
        ops.push_back("circle " + num(x) + " " + num(y) + " " + num(r));
    }
    void clear() override { ops.push_back("clear"); }

    // std::to_string writes six decimals: 30 becomes "30.000000", then "30." and at last "30",
    // while 0.5 gives "0.5". The decimal point stops the trimming, so the zeros of 100 survive.
    static std::string num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

}  // namespace features_test
