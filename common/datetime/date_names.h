/*
 * Holds the month and weekday names that the formatters look up by zero-based index, months from
 * January and weekdays from Sunday. The order must stay as it is, since the pattern formatter
 * indexes with the month minus one and both formatters use the weekday number directly.
 */
#pragma once
// Month and weekday names shared by the date formatters (UTF-8).

namespace date_names {

// The moment-style formatter widens the English names byte by byte, so they must stay ASCII.
inline constexpr const char* kMonthShortEn[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr const char* kMonthLongEn[12] = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
inline constexpr const char* kMonthShortZh[12] = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                  "7月", "8月", "9月", "10月", "11月", "12月"};
inline constexpr const char* kMonthLongZh[12] = {"一月", "二月", "三月", "四月",   "五月",  "六月",
                                                 "七月", "八月", "九月", "十月", "十一月", "十二月"};
inline constexpr const char* kWeekdayShortEn[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char* kWeekdayLongEn[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// Sunday ends in 天 here but in 日 in the long form.
inline constexpr const char* kWeekdayShortZh[7] = {"周天", "周一", "周二", "周三",
                                                   "周四", "周五", "周六"};
inline constexpr const char* kWeekdayLongZh[7] = {"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

}  // namespace date_names
