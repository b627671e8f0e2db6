// Plays a test signal on one speaker: the samples of a SampleSource go to
// one position of a layout on the chosen output device, every other channel
// of the device silent. start() refuses (and says why) when there is no
// source, no server, no such device, or a format the device will not take;
// once playing, a device that is removed or a stream the server ends stops
// the sound and is reported through failed(). stop() silences at once: the
// samples already handed to the server are dropped, not played out.
#pragma once

#include "audio/AudioDevices.h"
#include "audio/ChannelLayout.h"
#include "audio/SampleSource.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QString>

#include <memory>

class QAudioSink;
class QIODevice;

namespace zelmora::audio {

class TestSignalPlayer : public QObject {
    Q_OBJECT
public:
    explicit TestSignalPlayer(QObject* parent = nullptr);
    ~TestSignalPlayer() override;

    // What to play, called for each block; the player never plays without one.
    void setSource(SampleSource source);
    // The rate the source's samples are made for (48 kHz unless set).
    void setSampleRateHz(int sampleRateHz);
    int sampleRateHz() const { return sampleRateHz_; }

    // Starts `position` of `layout` on `device`; false, with errorString()
    // saying why, when it cannot.
    bool start(const QAudioDevice& device, const ChannelLayout& layout, Position position);
    void stop();
    bool isPlaying() const;
    // How much of the signal the server has played since start(), in
    // seconds; 0 when stopped. A server may take a while to begin a new
    // stream, so a signal meant to sound for a time is timed by this, not
    // by the clock.
    double playedSeconds() const;

    QString errorString() const { return error_; }
    // The format the device was opened with (valid while playing).
    QAudioFormat format() const { return format_; }
    // The device channel the signal plays on, -1 when stopped.
    int channel() const { return channel_; }

signals:
    // The sound stopped on its own: the device went, or the server ended the stream.
    void failed(const QString& message);

private:
    bool refuse(const QString& message);
    void fail(const QString& message);
    void checkDeviceStillThere();
    void checkSinkState();

    SampleSource source_;
    int sampleRateHz_ = 48000;
    AudioDevices devices_;
    QAudioDevice device_;
    QAudioFormat format_;
    int channel_ = -1;
    std::unique_ptr<QIODevice> frames_;
    std::unique_ptr<QAudioSink> sink_;
    QString error_;
};

} // namespace zelmora::audio
