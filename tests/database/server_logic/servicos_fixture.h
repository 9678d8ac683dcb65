#pragma once
// The server-logic database of LogicaServidorTest plus the tables and columns that the
// point-of-sale, service-order, pre-sale, receivables and transport objects need, with those
// objects installed.

#include "database/server_logic/logica_servidor_fixture.h"

namespace zx::test {

class ServicosTest : public LogicaServidorTest {
protected:
    void prepara_banco() override;
    const char* modelo() const override { return "servicos"; }

    // Installs every object of the point-of-sale and services installers; false with the
    // update log in `erros` when a statement was refused.
    bool instala_servicos(std::string* erros);
    // Several statements in order.
    void sqls(std::initializer_list<const char*> comandos);
};

// Adds what the base schema lacks for these objects (only what is missing).
void completa_esquema_servicos(db::Connection& db);

}  // namespace zx::test
