#pragma once
// The server-logic database of LogicaServidorTest plus the tables and columns that the
// transport objects, the service-order listings and the carrier installation's steps need, with
// the transport objects and listings installed.

#include "database/server_logic/logica_servidor_fixture.h"

#include <initializer_list>

namespace zx::test {

class TransporteTest : public LogicaServidorTest {
protected:
    void prepara_banco() override;
    const char* modelo() const override { return "transporte"; }

    // Installs every object of the transport installers (both lists and the two value
    // procedures); false with the update log in `erros` when a statement was refused.
    bool instala_transporte(std::string* erros);
    void sqls(std::initializer_list<const char*> comandos);
    // A fresh update log folder for a MotorAtualizacao of the test.
    void prepara_pasta_log();
    // The text of the last update log written in the folder.
    static QString le_log(const QString& caminho);
};

// Adds what the base schema lacks for these objects (only what is missing), with the nine
// transport-document value types.
void completa_esquema_transporte(db::Connection& db);

}  // namespace zx::test
