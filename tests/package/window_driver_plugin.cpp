// The window driver as a toolkit plugin, so that it runs inside the installed
// program as an input-device plugin would, without the program knowing of it:
// QT_PLUGIN_PATH names a folder whose generic/ holds this plugin, and
// QT_QPA_GENERIC_PLUGINS=cadenzo-driver loads it, on the route "albums"
// unless one is named after a colon (cadenzo-driver:songs-and-albums).
#include <QGenericPlugin>

#include "window_driver.h"

namespace cadenzo::testing {

class WindowDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_driver.json")

 public:
  QObject* create(const QString& key, const QString& route) override {
    return key == u"cadenzo-driver" ? new WindowDriver(route) : nullptr;
  }
};

}  // namespace cadenzo::testing

#include "window_driver_plugin.moc"
