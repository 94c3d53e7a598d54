// Every screen laid out as the player sees it, measured with the renderer's own fonts: what is
// written fits its field, nothing crosses a panel's rim, and no text, icon or button runs into
// another. The screens shown over the game also leave the status bar in sight.
#include <functional>
#include <sstream>

#include "InterfaceFixture.hpp"
#include "art/Art.hpp"
#include "game/Interface/GameInterface.hpp"
#include "render/Renderer.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace uitest {
namespace {

using runtime::Rectangle;

// Inside a panel, what is drawn keeps this far from its outer edge (the rim is 5 in).
constexpr double RIM = 8;
constexpr double STATUS_BAR_BOTTOM = 40;

struct Item {
    std::string what;
    Rectangle box;
    bool icon = false;
};

bool overlaps(const Rectangle& a, const Rectangle& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

bool contains(const Rectangle& outer, const Rectangle& inner, double slack = 0.5) {
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack &&
           inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

Rectangle unite(const Rectangle& a, const Rectangle& b) {
    if (b.isEmpty()) return a;
    if (a.isEmpty()) return b;
    const double l = std::min(a.left(), b.left()), t = std::min(a.top(), b.top());
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

std::string describe(const Rectangle& r) {
    std::ostringstream out;
    out << "(" << r.left() << ", " << r.top() << ")-(" << r.right() << ", " << r.bottom() << ")";
    return out.str();
}

class LayoutTest : public InterfaceTest {
  protected:
    LayoutTest() {
        rolvanes::art::registerAll(context.library());
        registerStandInSymbols(context.library(), /*onlyMissing=*/true);
        ui = newRun();
        context.setTextMeasurer(renderer.textMeasurer());
    }

    // Where the field's text is drawn, in stage units, as the renderer lays it out.
    static Rectangle textBox(const runtime::TextField& field) {
        const Rectangle box = field.box();
        const double g = runtime::TextField::GUTTER, w = field.textWidth();
        double x = box.x + g;
        if (field.format.align == runtime::TextAlign::Center) x = box.x + (box.width - w) / 2;
        if (field.format.align == runtime::TextAlign::Right) x = box.x + box.width - g - w;
        const Rectangle local{x, box.y + g, w, field.textHeight()};
        const runtime::Point a = field.localToGlobal({local.left(), local.top()});
        const runtime::Point b = field.localToGlobal({local.right(), local.bottom()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // What is drawn of an object: its texts where they are written, everything else by its
    // bounds; hidden parts do not count.
    Rectangle drawn(const runtime::DisplayObject& object, const std::string& name) {
        if (!object.visible) return {};
        if (const auto* field = dynamic_cast<const runtime::TextField*>(&object)) {
            if (field->text.empty()) return {};
            const Rectangle written = textBox(*field);
            EXPECT_TRUE(contains(field->getBounds(nullptr), written))
                << name << ": \"" << field->text << "\" is cut off by its field";
            return written;
        }
        if (const auto* container = dynamic_cast<const runtime::DisplayObjectContainer*>(&object)) {
            Rectangle all;
            if (const runtime::Drawing* d = object.drawing(); d && !d->empty())
                all = object.getBounds(nullptr);
            for (int i = 0; i < container->numChildren(); ++i)
                all = unite(all, drawn(*container->getChildAt(i), name));
            // A clip's own drawing counts without its children's bounds (measured above).
            return all;
        }
        return object.getBounds(nullptr);
    }

    // Checks one screen: every item inside the panel's rim or clear of the panel, no two items
    // overlapping unless a text sits on an icon (a key's name on its cap).
    void checkLayout(const runtime::MovieClip& screen, bool overTheGame) {
        std::vector<Item> items;
        Rectangle panel;
        for (int i = 0; i < screen.numChildren(); ++i) {
            const auto child = screen.getChildAt(i);
            const std::string name = child->name.empty() ? "#" + std::to_string(i) : child->name;
            if (name == "panel") {
                panel = child->getRect(nullptr);
                continue;
            }
            const bool shape = dynamic_cast<const runtime::Shape*>(child.get()) != nullptr;
            if (shape && name != "icon") continue;  // wells and other backgrounds
            const Rectangle box = drawn(*child, name);
            if (box.isEmpty()) continue;
            const auto* field = dynamic_cast<const runtime::TextField*>(child.get());
            items.push_back({field ? "\"" + field->text + "\"" : name, box, name == "icon"});
        }
        if (!panel.isEmpty()) {
            const Rectangle inner{panel.left() + RIM, panel.top() + RIM, panel.width - 2 * RIM,
                                  panel.height - 2 * RIM};
            for (const Item& item : items) {
                EXPECT_TRUE(contains(inner, item.box, 0) || !overlaps(panel, item.box))
                    << item.what << " " << describe(item.box) << " crosses the panel's rim "
                    << describe(inner);
            }
            if (overTheGame) {
                EXPECT_GE(panel.top(), STATUS_BAR_BOTTOM + 4) << "under the bar";
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                const Item &a = items[i], &b = items[j];
                if (!overlaps(a.box, b.box)) continue;
                const bool label = (a.icon && !b.icon && contains(a.box, b.box)) ||
                                   (b.icon && !a.icon && contains(b.box, a.box));
                EXPECT_TRUE(label) << a.what << " " << describe(a.box) << " runs into " << b.what
                                   << " " << describe(b.box);
            }
        }
    }

    rolvanes::render::Renderer renderer{640, 480};
};

TEST_F(LayoutTest, NoTextOrButtonCrossesAPanelsRimOrAnotherTextOrIcon) {
    auto& screens = *ui->gameInterface();
    // The widest figures the game writes into the summaries.
    tank.starNumber = 88;
    tank.health = 100;
    ui->CreateStateBar();
    ui->TimeNumber(119);
    gameBase.OverAllScore(999990);
    const struct {
        const char* name;
        std::function<void()> show;
        std::shared_ptr<runtime::MovieClip>* screen;
        bool overTheGame;
    } cases[] = {
        {"StartInterface", [&] { ui->CreateStartInterface(); }, &screens.startInterface, false},
        {"HelpInterface", [&] { ui->CreateHelpInterface(); }, &screens.helpInterface, false},
        {"BalanceInterface", [&] { ui->CreateBalanceInterface(); }, &screens.balanceInterface,
         true},
        {"GameOverInterface", [&] { ui->CreateGameOverInterface(); }, &screens.gameOverInterface,
         true},
        {"WinnerInterface", [&] { ui->CreateWinnerInterface(); }, &screens.winnerInterface, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        frames(1);
        ASSERT_TRUE(*c.screen);
        checkLayout(**c.screen, c.overTheGame);
        (*c.screen)->visible = false;
    }
}

}  // namespace
}  // namespace uitest
