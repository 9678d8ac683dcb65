// The management windows list at most the 1000 highest-numbered documents of a status, highest
// first: a company with more sees the newest, never an arbitrary thousand.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <memory>
#include <string>

namespace zx::test {
namespace {

// Rows 2 to 1001 of `tabela` in one statement, over three digits of a derived table.
std::string mil_linhas(const std::string& tabela, const std::string& colunas,
                       const std::string& valores) {
    // RDB$DATABASE holds a single row in Firebird, so each SELECT adds one digit and the derived
    // table has ten rows, 0 to 9.
    const std::string digitos =
        "(SELECT 0 D FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 "
        "FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM "
        "RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 FROM RDB$DATABASE "
        "UNION ALL SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL "
        "SELECT 9 FROM RDB$DATABASE)";
    // The three digits make the number: 0, 0, 0 gives 2 and 9, 9, 9 gives 1001. The two leading
    // ones fill company and series, so `colunas` must start with EMPRESA, SERIE, NUMERO and
    // `valores` must hold the remaining columns, in the same order, as SQL literals.
    return "INSERT INTO " + tabela + " (" + colunas + ") SELECT 1, 1, A.D * 100 + B.D * 10 + C.D + 2, " +
           valores + " FROM " + digitos + " A CROSS JOIN " + digitos + " B CROSS JOIN " + digitos +
           " C";
}

class ListaLimiteGerenciamentoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A failure or skip in the base set-up ends that function alone, so it is tested here
        // before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_transporte();
        executa(
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
            "PAULO', 'SP')");
        // Carrier 40 and its vehicle 1 are what the manifest rows of the first case refer to.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, NOME, CNPJ_CPF, CIDADE, "
            "TRA_RNTRC, TIPO_TRANSPORTADORA) VALUES (40, '1', '1', '1', 'TRANSPORTES RAPIDO LTDA', "
            "'11.222.333/0001-81', 3550308, '12345678', '2')");
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, "
            "ESTADO_PLACA) VALUES (40, 1, 'ABC-1D23', 'SP')");
        mensagens();
    }
    // Gives null after a recorded failure, so the caller has to assert before driving the window.
    // Pending events are run so that the window has finished showing.
    std::unique_ptr<QDialog> janela(const char* tela) {
        auto j = criaTela(QString::fromLatin1(tela));
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }
};

TEST_F(ListaLimiteGerenciamentoTest, AStatusWithMoreThanAThousandDocumentsListsTheNewestThousand) {
    struct Caso {
        const char* tela;
        const char* grade;
        const char* tabela;
        const char* colunas;
        const char* valores;
        const char* outro;  // one more document of the status, number 1, and one of another
        int tecla;          // the filter of the status
    };
    // The status has to be the second quoted literal of `valores`, because the test cuts it out of
    // there.
    const Caso casos[] = {
        {"frmmov_manifesto_documento_fiscal_gerenciar", "dbmanifesto",
         "MOV_MANIFESTO_DOC_ELETRONICO",
         "EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, NUMERO_LOTE, TRANSPORTADORA, VEICULO_TRACAO",
         "DATE '2024-03-15', 'MDFE Gerado', 5, 40, 1",
         "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
         "NUMERO_LOTE, TRANSPORTADORA, VEICULO_TRACAO) VALUES (1, 1, %1, DATE '2024-03-15', "
         "'%2', 5, 40, 1)",
         Qt::Key_F8},
        {"frmmov_conhecimento_transporte_gerenciar_cte", "dbconhecimento_transporte",
         "MOV_CONHECIMENTO_TRANSPORTE", "EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, NUMERO_LOTE_CTE",
         "DATE '2024-03-15', 'CTE Gerada', 5",
         "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
         "NUMERO_LOTE_CTE) VALUES (1, 1, %1, DATE '2024-03-15', '%2', 5)",
         Qt::Key_F8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        executa(mil_linhas(c.tabela, c.colunas, c.valores));
        // Splitting at the apostrophes, "DATE '2024-03-15', 'MDFE Gerado', 5" gives "DATE ",
        // "2024-03-15", ", " and "MDFE Gerado", so section 3 is the status.
        const QString status = QString::fromLatin1(c.valores).section(QLatin1Char('\''), 3, 3);
        // With number 1 the status has 1001 documents, and this lowest one is what the limit must
        // leave out.
        executa(QString::fromLatin1(c.outro).arg(1).arg(status).toStdString());
        // Number 5000 is the highest in the table but has another status. It would head the list
        // if the limit were taken before the filter.
        executa(QString::fromLatin1(c.outro)
                    .arg(5000)
                    .arg(status.startsWith(QLatin1String("MDFE")) ? QStringLiteral("MDFE Pendente")
                                                                   : QStringLiteral("CTE Pendente"))
                    .toStdString());
        auto j = janela(c.tela);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.tecla(c.tecla);
        QCoreApplication::processEvents();
        auto* grade = d.controle<QTableView>(QString::fromLatin1(c.grade));
        ASSERT_NE(grade, nullptr);
        const QAbstractItemModel* m = grade->model();
        // The number column, by its title.
        int coluna = -1;
        for (int i = 0; i < m->columnCount(); ++i) {
            if (m->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Número")) {
                coluna = i;
            }
        }
        // Without the title `coluna` stays -1, which the reads below could not use.
        ASSERT_GE(coluna, 0);
        ASSERT_EQ(m->rowCount(), 1000);
        EXPECT_EQ(m->index(0, coluna).data().toString(), QStringLiteral("1001"));
        EXPECT_EQ(m->index(999, coluna).data().toString(), QStringLiteral("2"));
        // Equal neighbours fail too. A thousand whole numbers falling strictly from 1001 to 2 can
        // have neither a gap nor a duplicate, so this loop and the two ends checked above prove
        // the full list.
        for (int i = 1; i < m->rowCount(); ++i) {
            if (m->index(i, coluna).data().toInt() >= m->index(i - 1, coluna).data().toInt()) {
                ADD_FAILURE() << "row " << i << " out of order";
                break;
            }
        }
        j->close();
        QCoreApplication::processEvents();
        // Reading the messages also empties them, so each case answers for its own window.
        EXPECT_EQ(mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx::test
