// Windows has no preloading: there the driver reaches the unchanged program as a Qt generic
// plugin, named in QT_QPA_GENERIC_PLUGINS and found in the program folder's plugins/generic.
// Its start-up function (driver.cpp) runs as Qt loads it, the application already made.

#include <QGenericPlugin>

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "DriverPlugin.json")
public:
    QObject* create(const QString&, const QString&) override { return new QObject(this); }
};

#include "DriverPlugin.moc"
