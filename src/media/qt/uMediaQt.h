#pragma once
// The media player of the plugin libvedar_mediaqt.so: Qt Multimedia's player with an audio
// output, and a video widget when a clip asks for one.
#include <QObject>

#include "uMediaPlayer.h"

class QAudioOutput;
class QMediaPlayer;

namespace vedar {

class TQtMediaPlayer : public QObject, public TMediaPlayer {
 public:
  TQtMediaPlayer();
  ~TQtMediaPlayer() override;

  void SetSource(const QString& file) override;
  bool HasSource() const override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void SetPosition(qint64 ms) override;
  qint64 Position() const override;
  qint64 Duration() const override;
  TMediaStatus Status() const override;
  TMediaState State() const override;
  QWidget* MakeVideoOutput(QWidget* parent) override;

 private:
  QMediaPlayer* player_;
  QAudioOutput* audio_;
};

}  // namespace vedar
