#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// The headless loop with a console: commands come a line at a time from a file descriptor
// (standard input), and with pacing the runtime ticks at its frame interval in real time between
// them. Commands run between frames. It ends on `quit` (or any quit request) and at the end of
// the input; the process is left to its caller.
//
// Built in: `tick [N]`, `tree` (types, names, tags, visibility, texts, pictures, widget states,
// each node's running actions and timeline), `tap X Y` or `tap PATH` (a node by its path of names;
// it says what took the touch), `down X Y|PATH`, `move X Y` and `up` (a held press and a drag),
// `type TEXT` (into the text field that has the keyboard), `key N`, `load PATH` (a layout file as
// the running scene, its timeline playing), `bg` and `fg` (the app to the background and back),
// `help`, `quit`. Later modules add theirs with addCommand().
class ConsoleRunner {
public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(const Args& args, std::ostream& out)>;
    // Seconds of a steady clock; injectable for tests of the pacing.
    using Now = std::function<double()>;

    ConsoleRunner();

    // A later command of the same name replaces the earlier one.
    void addCommand(const std::string& name, const std::string& usage, const std::string& help, Command fn);
    // Runs one line (words separated by blanks; an empty line does nothing). An unknown command
    // writes a line saying so and returns false.
    bool execute(const std::string& line, std::ostream& out);
    std::string helpText() const;

    // Reads and runs commands until quit or end of input. With `pacing` the runtime also ticks in
    // real time; without it only `tick` moves time. Returns the exit code (0).
    int run(int fd, std::ostream& out, bool pacing);
    void setNow(Now now) { m_now = std::move(now); }

private:
    struct Entry {
        std::string name;
        std::string usage;
        std::string help;
        Command fn;
    };
    // Runs the complete lines in `buffer`; false once a quit was asked.
    bool runLines(std::string& buffer, std::ostream& out);

    std::vector<Entry> m_commands;
    Now m_now;
    // The finger of `down` until `up`, and where it is.
    int m_heldFinger = -1;
    float m_heldX = 0;
    float m_heldY = 0;
};

}  // namespace engine
