#pragma once
// Highlights a text model's lines on a thread of its own, a stretch of lines ahead of a reader
// that goes through them: the export of a large page spends a fifth of its time in the
// highlighter, which on a second core overlaps the writing. Only for texts of many lines on a
// machine of more than one core; otherwise the lines are parsed as they are asked for. While it
// runs, the model is read through this object only (and Line, which the highlighter only reads).
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

namespace lumatype {

class TDCMemo;

class TDCParseAhead {
public:
    explicit TDCParseAhead(TDCMemo& memo);
    // Stops the highlighter's thread (lines not reached stay unparsed, for the model to parse
    // when asked).
    ~TDCParseAhead();
    TDCParseAhead(const TDCParseAhead&) = delete;
    TDCParseAhead& operator=(const TDCParseAhead&) = delete;

    // The model's LineAttrs(i), waiting for the thread to get there. A failure of the
    // highlighter is thrown here.
    std::string_view LineAttrs(int i);

    // Lines the thread brings up to date at a time, and the fewest lines worth a thread.
    static constexpr int kStretch = 512;
    static constexpr int kMinLines = 4 * kStretch;

private:
    void run(int count);

    TDCMemo& memo_;
    int known_ = -1;  // the reader's copy of parsed_, to take the lock only when it is passed
    std::mutex mutex_;
    std::condition_variable changed_;
    int parsed_ = -1;  // lines 0..parsed_ are up to date
    bool finished_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace lumatype
