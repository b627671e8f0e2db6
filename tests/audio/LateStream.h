// Makes the test's server late to play a program's new stream, as a busy or
// slow server may be: the first stream that appears on the server after
// start() is moved to the suspended zt2, where nothing plays, and handed
// back to zt after the given time (or never). Streams already playing when
// start() is called are left alone.
#pragma once

#include "tests/audio/AudioTestServer.h"

#include <QTimer>

#include <optional>
#include <string>

namespace zelmora::testing {

class LateStream {
public:
    explicit LateStream(std::optional<int> heldMilliseconds) : heldMilliseconds_(heldMilliseconds) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { holdNewStream(); });
    }
    ~LateStream() {
        poll_.stop();
        audioTestServer().pactl("suspend-sink zt2 0");
    }

    bool start() {
        if (audioTestServer().pactl("suspend-sink zt2 1") != 0) {
            return false;
        }
        audioTestServer().pactl("list short sink-inputs", &before_);
        poll_.start(20);
        return true;
    }
    // Whether a new stream came and was held.
    bool held() const { return !stream_.empty(); }

private:
    void holdNewStream() {
        std::string inputs;
        audioTestServer().pactl("list short sink-inputs", &inputs);
        for (std::size_t line = 0; line < inputs.size() && stream_.empty();) {
            const std::size_t end = std::min(inputs.find('\n', line), inputs.size());
            const std::string id = inputs.substr(line, inputs.find('\t', line) - line);
            if (!id.empty() && before_.find(id + "\t") == std::string::npos &&
                audioTestServer().pactl("move-sink-input " + id + " zt2") == 0) {
                stream_ = id;
                poll_.stop();
                if (heldMilliseconds_) {
                    QTimer::singleShot(*heldMilliseconds_, [id] {
                        audioTestServer().pactl("move-sink-input " + id + " zt");
                    });
                }
            }
            line = end + 1;
        }
    }

    std::optional<int> heldMilliseconds_;
    QTimer poll_;
    std::string before_;
    std::string stream_;
};

} // namespace zelmora::testing
