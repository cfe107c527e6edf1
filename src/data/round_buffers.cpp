#include "data/round_buffers.h"

namespace data {

bool readPlayer(data::App& app, std::int16_t number) {
  app.PLA.NUMBER = number;
  if (app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) return true;
  app.PLAYER.clear();
  return false;
}

bool readResort(data::App& app, std::int16_t number) {
  app.RES.NUMBER = number;
  if (app.RESORTS.get(data::ResortRecord::NUMBERKEY)) return true;
  app.RESORTS.clear();
  return false;
}

bool readCourse(data::App& app, std::int16_t resort, std::int16_t number) {
  app.COU.RESORTNO = resort;
  app.COU.NUMBER = number;
  if (app.COURSES.get(data::CourseRecord::NUMBERKEY)) return true;
  app.COURSES.clear();
  return false;
}

}  // namespace data
