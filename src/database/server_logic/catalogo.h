#pragma once
// The server-side objects of one area, found by name and installed through the updater.
// Internal to this library.

#include "database/server_logic/textos.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace zx {
class MotorAtualizacao;
class RegistroAtualizacao;
}  // namespace zx

namespace zx::logica {

class Catalogo {
public:
    Catalogo(std::initializer_list<std::vector<Objeto>> partes);
    Catalogo(const Catalogo&) = delete;
    Catalogo& operator=(const Catalogo&) = delete;

    const Objeto* procura(const QString& nome) const;
    // One statement, line by line through the buffer, run and logged by the updater.
    bool instala(MotorAtualizacao& m, const char* nome) const;
    // The same for a text of no catalogue entry.
    static bool envia(MotorAtualizacao& m, const QString& texto);
    // Each object with a list position goes into the trigger or procedure recreation list;
    // an object named in `proprios` is installed by its own routine.
    void registra(RegistroAtualizacao& registro,
                  const QHash<QString, std::function<void(MotorAtualizacao&)>>& proprios = {}) const;
    QStringList nomes() const;
    QString texto(const QString& nome) const;

private:
    std::vector<Objeto> objetos_;
    QHash<QString, const Objeto*> indice_;
};

}  // namespace zx::logica
