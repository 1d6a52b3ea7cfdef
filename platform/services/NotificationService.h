#pragma once
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/services/LocalNotification.h"
#include "platform/services/NotificationChannel.h"
#include "platform/services/ScheduledNotification.h"

namespace platform {

// The local-notification stand-in: channels and the schedule of notifications, kept in
// "<data folder>/notifications.json" (rewritten atomically on every change, read back when the
// service starts) so the schedule outlives a restart as it would on the phone.
class NotificationService : public EngineModule {
public:
    // An empty folder means the device's data folder. The saved schedule is read at once.
    explicit NotificationService(std::string dataFolder = "");

    const char* ModuleName() const override { return "Notifications"; }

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
    void Save() const;
    bool HasChannel(const std::string& id) const;

    std::string file_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
};

}  // namespace platform
