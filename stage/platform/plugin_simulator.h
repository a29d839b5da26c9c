#pragma once
// Desktop stand-in for the phone's plug-in: logs every call ("plugin call: <method> <arg>")
// and answers from a table, method -> list of {delay, answer method, answer argument}.
// Delays are seconds of unscaled time after the call; an answer is posted to the channel
// once its delay has passed (so at the earliest in the next frame). An entry with `quit`
// asks the engine to quit instead of answering; one with `dialog` creates a copy of the
// template at that resource path, a stand-in for the phone's own dialog that the game draws
// (and that decides itself whether to quit). A method listed with no answers is accepted
// and does nothing; a method missing from the table is logged as unknown.
//
// The table is the data asset "PluginSimulator" (content/resources/PluginSimulator.json):
//   {"calls": {"showOpen": [{"delay": 1, "method": "onOpenSuccess"},
//                           {"delay": 3, "method": "onOpenEnd"}],
//              "ShowExit": [{"dialog": "Dialogs/ExitConfirm"}], "RateUs": []}}
// Tests replace it in code to make the plug-in fail or stay silent.
#include <map>
#include <string>
#include <vector>

#include "stage/core/data_context.h"
#include "stage/platform/plugin_channel.h"

namespace stage {

struct PluginAnswer {
    float delay = 0;
    std::string method;
    std::string argument;
    bool quit = false;
    std::string dialog;  // resource path of a template
};

class PluginSimulator : public PluginBackend {
public:
    using Table = std::map<std::string, std::vector<PluginAnswer>, std::less<>>;
    static constexpr const char* kResourcePath = "PluginSimulator";

    // Loads the table from kResourcePath (missing or broken: logged, empty table).
    PluginSimulator();
    explicit PluginSimulator(Table table) : table_(std::move(table)) {}

    const Table& GetTable() const { return table_; }
    void SetTable(Table table) { table_ = std::move(table); }
    // Replaces the answers of one method (an empty list: accepted, silent).
    void SetAnswers(const std::string& method, std::vector<PluginAnswer> answers) {
        table_[method] = std::move(answers);
    }
    // Makes a method unknown.
    void Forget(const std::string& method) { table_.erase(method); }
    bool Knows(const std::string& method) const { return table_.count(method) != 0; }

    // Replaces the table from JSON. A malformed document is logged and leaves the table as it
    // was (false); malformed entries are logged and skipped, the rest loads.
    bool LoadTable(const Json& j, const std::string& source = "PluginSimulator");
    bool LoadFromResources(const std::string& path = kResourcePath);

    // Every call received, oldest first.
    const std::vector<PluginCall>& Calls() const { return calls_; }
    int CallCount(const std::string& method) const;
    size_t PendingAnswers() const { return pending_.size(); }
    void CancelPending() { pending_.clear(); }

    void Call(const PluginCall& call, PluginChannel& channel) override;
    void Tick(double unscaledNow, PluginChannel& channel) override;

private:
    struct Pending {
        double due;
        long long frame;  // frame of the call
        unsigned long long order;
        PluginAnswer answer;
    };

    Table table_;
    std::vector<PluginCall> calls_;
    std::vector<Pending> pending_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace stage
