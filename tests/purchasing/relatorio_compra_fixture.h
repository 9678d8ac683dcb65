#pragma once
// The purchase reports printed to a PDF file and read back, over the purchase invoice fixture.

#include "purchasing/fixture_nota_compra.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace zx::test {

class RelatorioCompraTest : public NotaCompraTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The screen's report as "Filtrar" prints it on "Impressora", with the window's options as
    // `marca` leaves them; empty when nothing was printed.
    QString imprime(const QString& tela, const std::function<void(Driver&)>& marca = {});
    // A person (supplier unless `papel` names another role column).
    void pessoa(int codigo, const char* nome, const char* papel = "TIPO_FORNECEDOR");
    QTemporaryDir dir;
};

}  // namespace zx::test
