#include "audio/TestSignalPlayer.h"

#include "audio/AudioDevices.h"
#include "audio/AudioServer.h"
#include "audio/DeviceFormat.h"

#include <QAudioSink>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zelmora::audio {

namespace {

// The sink pulls its frames from here: each read asks the source for a
// block and writes it into one channel of silent frames.
class FrameGenerator : public QIODevice {
public:
    FrameGenerator(const SampleSource& source, const QAudioFormat& format, int channel)
        : source_(source), format_(format), channel_(channel) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return QIODevice::bytesAvailable() + format_.bytesForDuration(kBlockMicroseconds);
    }
    // An endless signal has no size. Qt's PulseAudio sink shrinks the
    // server's pre-buffering to a device's size, and with one block of
    // pre-buffering a busy machine starves the stream at every block.
    qint64 size() const override { return 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // The sink asks for a period at a time; it is given all of it, in
        // source blocks, so it is never left a block short each period.
        const int frameBytes = format_.bytesPerFrame();
        const qint64 wanted = maxSize / frameBytes;
        const qint64 blockFrames = format_.framesForDuration(kBlockMicroseconds);
        qint64 done = 0;
        while (done < wanted) {
            const qint64 frames = std::min(blockFrames, wanted - done);
            block_.assign(static_cast<std::size_t>(frames), 0.0f);
            source_(block_);
            const auto bytes = static_cast<std::size_t>(frames * frameBytes);
            char* out = data + done * frameBytes;
            std::memset(out, 0, bytes);
            DeviceFormat::writeChannel(format_, block_, channel_, std::span<char>(out, bytes));
            done += frames;
        }
        return done * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Blocks of 10 ms: small enough that a block is never a burst of its own.
    static constexpr qint64 kBlockMicroseconds = 10000;
    const SampleSource& source_;
    QAudioFormat format_;
    int channel_;
    std::vector<float> block_;
};

QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// What the server may hold unplayed: enough that a busy machine does not
// starve the stream (a starved stream plays gaps, and the reading comes
// out low), little enough that the latency stays low. stop() drops it.
constexpr qint64 kBufferMicroseconds = 200000;

} // namespace

TestSignalPlayer::TestSignalPlayer(QObject* parent) : QObject(parent) {
    connect(&devices_, &AudioDevices::outputsChanged, this,
            &TestSignalPlayer::checkDeviceStillThere);
}

TestSignalPlayer::~TestSignalPlayer() {
    stop();
}

void TestSignalPlayer::setSource(SampleSource source) {
    // The sink asks for the next block at any moment: with no source there
    // is nothing it may be given, so the sound ends.
    if (!source) {
        stop();
    }
    source_ = std::move(source);
}

void TestSignalPlayer::setSampleRateHz(int sampleRateHz) {
    sampleRateHz_ = sampleRateHz;
}

bool TestSignalPlayer::start(const QAudioDevice& device, const ChannelLayout& layout,
                             Position position) {
    stop();
    error_.clear();
    if (!source_) {
        return refuse(QStringLiteral("No test signal was given, so nothing plays. Choose the "
                                     "signal first."));
    }
    const QList<QAudioDevice> outputs = devices_.outputs();
    if (device.isNull() || !listed(outputs, device)) {
        if (outputs.isEmpty() && !AudioServer::answers()) {
            return refuse(AudioServer::unreachableMessage());
        }
        if (outputs.isEmpty()) {
            return refuse(QStringLiteral("No audio output device was found. Connect the "
                                         "amplifier's input or a sound card, then try again."));
        }
        if (device.isNull()) {
            return refuse(QStringLiteral("No output device was chosen. Choose the device the "
                                         "amplifier is connected to."));
        }
        return refuse(QStringLiteral("The output device \"%1\" is no longer connected. Connect it "
                                     "again or choose another output device.")
                          .arg(device.description()));
    }
    if (!layout.holds(position)) {
        return refuse(
            QStringLiteral("The %1 layout has no %2 position. Choose one of its positions.")
                .arg(text(layout.name()), text(positionName(position))));
    }
    const int deviceChannels = device.preferredFormat().channelCount();
    if (deviceChannels < layout.channelCount()) {
        return refuse(QStringLiteral("The output device \"%1\" has %2 channels, but the %3 layout "
                                     "needs %4. Choose a layout with fewer channels or another "
                                     "output device.")
                          .arg(device.description())
                          .arg(deviceChannels)
                          .arg(text(layout.name()))
                          .arg(layout.channelCount()));
    }
    const DeviceFormatChoice choice =
        DeviceFormat::choose(device, sampleRateHz_, QStringLiteral("output"));
    if (!choice.format) {
        return refuse(choice.refusal);
    }
    const int channel = DeviceFormat::channelOf(*choice.format, position);
    if (channel < 0) {
        return refuse(QStringLiteral("The output device \"%1\" has no %2 speaker. Choose another "
                                     "output device.")
                          .arg(device.description(), text(positionName(position))));
    }

    device_ = device;
    format_ = *choice.format;
    channel_ = channel;
    frames_ = std::make_unique<FrameGenerator>(source_, format_, channel_);
    frames_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device_, format_);
    sink_->setBufferSize(static_cast<qsizetype>(format_.bytesForDuration(kBufferMicroseconds)));
    connect(sink_.get(), &QAudioSink::stateChanged, this, &TestSignalPlayer::checkSinkState);
    sink_->start(frames_.get());
    if (sink_->error() != QAudio::NoError) {
        const QString message = QStringLiteral("The output device \"%1\" could not be opened. "
                                               "Check that no other program holds it, then try "
                                               "again.")
                                    .arg(device_.description());
        stop();
        return refuse(message);
    }
    return true;
}

void TestSignalPlayer::stop() {
    if (sink_) {
        sink_->disconnect(this);
        // reset() drops what the server holds unplayed, so none of the
        // buffered noise plays after Stop.
        sink_->reset();
        sink_->stop();
        sink_.reset();
    }
    frames_.reset();
    channel_ = -1;
}

bool TestSignalPlayer::isPlaying() const {
    return sink_ != nullptr;
}

double TestSignalPlayer::playedSeconds() const {
    return sink_ ? static_cast<double>(sink_->processedUSecs()) / 1e6 : 0.0;
}

bool TestSignalPlayer::refuse(const QString& message) {
    error_ = message;
    return false;
}

void TestSignalPlayer::fail(const QString& message) {
    stop();
    error_ = message;
    emit failed(message);
}

void TestSignalPlayer::checkDeviceStillThere() {
    // Servers move a stream whose device went to another one (the laptop's
    // speakers, say); noise meant for one amplifier channel must not go on
    // there, so a vanished device ends the playing.
    if (sink_ && !listed(devices_.outputs(), device_)) {
        fail(QStringLiteral("The output device \"%1\" was removed, so the test signal stopped. "
                            "Connect it again and start again.")
                 .arg(device_.description()));
    }
}

void TestSignalPlayer::checkSinkState() {
    if (!sink_) {
        return;
    }
    const QAudio::Error error = sink_->error();
    // An underrun only means the source was late; the stream goes on.
    if (error == QAudio::NoError || error == QAudio::UnderrunError) {
        return;
    }
    fail(QStringLiteral("The output device \"%1\" stopped playing (%2), so the test signal "
                        "stopped. Check the device and start again.")
             .arg(device_.description(),
                  error == QAudio::OpenError ? QStringLiteral("it could not be opened")
                  : error == QAudio::IOError ? QStringLiteral("the sound server ended the stream")
                                             : QStringLiteral("a fatal error")));
}

} // namespace zelmora::audio
