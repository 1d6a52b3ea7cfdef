/*
 * Turns the desktop command line into a DesktopOptions value. Parse walks the arguments once, left
 * to right, filling a local copy that starts from the struct's defaults. The first bad argument
 * ends the walk with a reason and no options at all, and a repeated option overwrites its earlier
 * value.
 */
#include "platform/backend/sdl/DesktopOptions.h"

#include <cstdio>

namespace platform::sdl {
namespace {

bool ParseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    // The trailing %c catches leftovers: "540x960" converts three items, while "540x960p" converts
    // four and "540" only one, so both are refused.
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

bool ParseCount(const std::string& s, int& n) {
    int v = 0;
    char extra = 0;
    if (std::sscanf(s.c_str(), "%d%c", &v, &extra) != 1 || v < 1 || v > 1000000) return false;
    n = v;
    return true;
}

}  // namespace

const char* DesktopOptions::Usage() {
    return "usage: stackfront [--resources DIR] [--data-dir DIR] [--scene FILE] [--windowed WxH] [--fullscreen]\n"
           "                  [--screenshot FILE [--frames N]] [--samples N] [--fps] [--probe FILE]\n"
           "                  [--backup-dir DIR] [--import-save FILE]\n";
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    DesktopOptions o;
    auto fail = [&](const std::string& why) -> std::optional<DesktopOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and advances i, so the loop does not then read it as an option.
        // A missing or empty value returns false with i unmoved.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a later unknown option still fails the whole command line.
            o.help = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--samples") {
            // ParseCount refuses 0, so "0" lands in the inner branch and is accepted there by its
            // text. "17" passes ParseCount but exceeds 16 and fails; a missing value leaves v
            // empty and fails too.
            if (!value(v) || !ParseCount(v, o.samples) || o.samples > 16) {
                if (v != "0") return fail("--samples needs a count from 0 to 16");
                o.samples = 0;
            }
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--probe") {
            if (!value(o.probe)) return fail("--probe needs a file");
        } else if (a == "--resources") {
            if (!value(o.resources)) return fail("--resources needs a folder");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--backup-dir") {
            if (!value(o.backupDir)) return fail("--backup-dir needs a folder");
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return fail("--import-save needs a file");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--frames") {
            if (!value(v) || !ParseCount(v, o.frames)) return fail("--frames needs a count of at least 1");
        } else if (a == "--windowed") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) return fail("--windowed needs a size like 540x960");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return o;
}

}  // namespace platform::sdl
