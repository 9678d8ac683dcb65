#pragma once
// The main database as an installation leaves it: the first company and its administrator on
// the base schema, then every update step; built once per test program, copied per test.

#include "database/migrations/cadeia_atualizacao.h"
#include "database/schema/primeira_empresa.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"

#include <filesystem>
#include <string>

namespace zx::test {

class BancoAtualTest : public CadeiaAtualizacaoTest {
protected:
    BancoAtualTest() : CadeiaAtualizacaoTest(Marco{}) {}

    void SetUp() override {
        CadeiaAtualizacaoTest::SetUp();
        static std::string modelo;
        const std::string arquivo = db().params().database;
        if (modelo.empty()) {
            schema::criaPrimeiraEmpresa(db());
            roda(Marco{}, Marco{9999, 12, 0});
            db().disconnect();
            modelo = arquivo + ".atual";
            std::filesystem::copy_file(arquivo, modelo);
        } else {
            db().disconnect();
            std::filesystem::copy_file(modelo, arquivo,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        db().connect();
        empresa_atual = 1;
        usuario_logado = 1;
    }
};

}  // namespace zx::test
