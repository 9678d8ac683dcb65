// The supplier panel under the payables grid: every field of the supplier of the row under the
// cursor (code, name, finance contact, phone, fax, address with district, city with state and
// tax number), a part the supplier lacks leaving no dangling dash.

#include "finance/payables/fixture_pagar.h"

#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Stores two suppliers on top of the payables fixture, one with every panel field filled and one
// with hardly more than an address, then opens the window with one title for each. The cursor
// moves from one title to the other, and the eight labels under the grid are compared with the
// stored data each time. The titles are written before the window opens, so that the grid already
// lists them when vaiParaNumero looks for a row.
class FornecedorContasPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip ends just the base SetUp, not this one, so it is asked about
        // before the inserts run on a fixture that may not be ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, FOR_NOME_CONTATO_FINANCEIRO, FONE_01, FAX, "
                "ENDERECO, BAIRRO, CIDADE, CNPJ_CPF) VALUES (34, 'FORNECEDOR DOIS', '2', 'JOANA', '1133334444', "
                "'1133335555', 'RUA DAS PALMEIRAS 40', 'CENTRO', 10, '11.222.333/0001-81')");
        // With no district and no city, both joined labels have a part to leave out.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, ENDERECO) VALUES (35, 'FORNECEDOR TRES', "
                "'2', 'ESTRADA VELHA KM 3')");
        // Drops the messages left by the setup.
        mensagens();
    }
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(QStringLiteral("frmmov_contas_pagar"));
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void vaiParaNumero(Driver& d, int numero) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
        QAbstractItemModel* m = g->model();
        for (int l = 0; l < m->rowCount(); ++l) {
            for (int c = 0; c < m->columnCount(); ++c) {
                if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Número") &&
                    m->data(m->index(l, c)).toString() == QString::number(numero)) {
                    g->setCurrentIndex(m->index(l, 0));
                    QCoreApplication::processEvents();
                    return;
                }
            }
        }
        // Does not stop the test: the cursor stays where it was and the label checks that follow
        // run against that row.
        ADD_FAILURE() << "no title " << numero;
    }
};

TEST_F(FornecedorContasPagarTest, ThePanelShowsEveryFieldOfTheSupplierUnderTheCursor) {
    for (const auto& [numero, fornecedor] : {std::pair{2, 34}, std::pair{3, 35}}) {
        TituloPagarTeste t;
        t.numero = numero;
        t.fornecedor = fornecedor;
        tituloPagar(t);
    }
    struct Caso {
        int numero;
        // Same order as rotulos: campos[i] is the text expected in the label rotulos[i].
        const char* campos[8];
    } const casos[] = {
        {2, {"34", "FORNECEDOR DOIS", "JOANA", "1133334444", "1133335555", "RUA DAS PALMEIRAS 40 - CENTRO",
             "CAMPINAS - SP", "11.222.333/0001-81"}},
        {3, {"35", "FORNECEDOR TRES", "", "", "", "ESTRADA VELHA KM 3", "", ""}},
    };
    const char* const rotulos[8] = {"lblfornecedor", "lblnome_fornecedor", "lblcontato_financeiro", "lblfone_01",
                                    "lblfax",        "lblendereco",        "lblcidade",             "lblcnpj_cpf"};
    auto j = abre();
    Driver d(j.get());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        vaiParaNumero(d, caso.numero);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(d.texto(QString::fromLatin1(rotulos[i])), QString::fromUtf8(caso.campos[i])) << rotulos[i];
        }
    }
}

}  // namespace
}  // namespace zx::test
