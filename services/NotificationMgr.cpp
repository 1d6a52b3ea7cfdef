/*
 * Builds a list of daily reminders once, then hands the whole list to the platform's notification
 * service on request. The constructor fills listnotifies through Add and looks up the service;
 * SendAllNotification clears the old schedule and gives each entry a channel and a repeating
 * notification. The dates are fixed at construction, so a later call on the same object sends the
 * same first day again.
 */
#include "services/NotificationMgr.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/NotificationService.h"
#include "services/TimeMgr.h"

namespace KestrelKit {

NotificationMgr::NotificationMgr() {
    Add(ID_NOTIFICATION_DAILY, "Bonus Reward",
        "Commanders, your Army are helping you collected a bonus reward. Come back and claim it now !", 11, 0, 0, 30);
    Add(ID_NOTIFICATION_DAILY2, "Brawlcraft", "Alien are alive here ! Come get your free coins.", 21, 0, 0, 30);

    platform::Engine* engine = platform::Engine::CurrentOrNull();
    service_ = engine ? engine->GetModule<platform::NotificationService>() : nullptr;
    if (!service_) platform::Log::Error("NotificationMgr: the engine has no notification service; no reminders are scheduled");
}

void NotificationMgr::Add(const char* id, const char* title, const char* content, int hours, int minutes, int seconds, int rdMinutes) {
    ContentNotification n;
    n.id = id;
    n.title = title;
    n.content = content;
    n.isRepeat = true;
    n.time_hours = hours;
    n.time_minutes = minutes;
    n.time_seconds = seconds;
    n.rd_minutes = rdMinutes;
    // Today's date even when that hour has passed: the phone fires a past first time as it
    // chooses and then keeps the daily repeat.
    platform::LocalDateTime at = TimeMgr::GetTime();
    at.hour = hours;
    at.minute = minutes;
    at.second = seconds;
    n.timePushAndroid = at;
    n.intervalTime = oneDaySeconds;
    // The id is the key, so adding the same id twice keeps just the later reminder.
    listnotifies[n.id] = n;
}

void NotificationMgr::SendAllNotification() {
    if (!service_) return;
    platform::NotificationService::Batch batch(*service_);  // one write for the whole schedule
    // This has to come before the loop, or it would remove the reminders just scheduled.
    service_->CancelAll();
    for (const auto& [id, n] : listnotifies) {
        // Registered afresh every time, so a channel changed by an older version is replaced.
        platform::NotificationChannel channel;
        channel.id = n.id;
        channel.importance = platform::NotificationImportance::High;
        service_->RegisterChannel(channel);

        platform::LocalNotification out;
        out.channelId = n.id;
        out.title = n.title;
        out.text = n.content;
        out.smallIcon = smallIcon;
        out.largeIcon = largeIcon;
        // A spread of 30 draws 0 to 29, so the 21:00 reminder first fires between 21:00 and 21:29.
        int spread = n.rd_minutes > 0 ? platform::Random::Range(0, n.rd_minutes) : 0;
        out.firstTime = n.timePushAndroid.ToSeconds() + static_cast<std::int64_t>(spread) * 60;
        // An interval of 0 stands for a reminder without a repeat.
        out.repeatIntervalSeconds = n.isRepeat && n.intervalTime ? *n.intervalTime : 0;
        if (!service_->Schedule(out)) platform::Log::Error("NotificationMgr: the reminder " + n.id + " could not be scheduled");
    }
}

}  // namespace KestrelKit
