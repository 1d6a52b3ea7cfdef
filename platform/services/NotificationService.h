#pragma once
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/services/LocalNotification.h"
#include "platform/services/NotificationChannel.h"
#include "platform/services/ScheduledNotification.h"

namespace platform {

// The local-notification stand-in: channels and the schedule of notifications, kept in
// "<data folder>/notifications.json" (read back when the service starts) so the schedule outlives
// a restart as it would on the phone. Every change is written at once, atomically, unless the file
// already holds that text; inside a Batch the writing waits for the batch's end, so rescheduling
// everything (as the game does at start) writes the file once instead of once per step.
class NotificationService : public EngineModule {
public:
    // An empty folder means the device's data folder. The saved schedule is read at once.
    explicit NotificationService(std::string dataFolder = "");

    const char* ModuleName() const override { return "Notifications"; }

    // While one lives, changes are kept and written when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(NotificationService& service) : service_(service) { ++service_.batches_; }
        ~Batch() {
            if (--service_.batches_ == 0) service_.Flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        NotificationService& service_;
    };

    // Adds a channel, or updates the one with the same id.
    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // The new notification's id (ids are never reused, across restarts too), or 0 when it is
    // refused (unknown channel, negative repeat interval) with an error line.
    int Schedule(const LocalNotification& notification);
    bool Cancel(int id);
    void CancelAll();
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }

    const std::string& filePath() const { return file_; }
    static constexpr const char* FileName = "notifications.json";

private:
    void Load();
    void Save();
    void Flush();
    std::string Text() const;
    bool HasChannel(const std::string& id) const;

    std::string file_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
    bool pending_ = false;
    int batches_ = 0;
    std::string written_;  // the file's text as last read or written
};

}  // namespace platform
