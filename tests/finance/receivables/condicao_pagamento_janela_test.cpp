// The payment-condition window through its controls: instalments generated free or by a
// condition, the checks of the condition and the cheques, and what "Gravar" writes.

#include "finance/receivables/fixture_receber.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class CondicaoPagamentoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'A VISTA')");
        condicao(20, "3X SEM JUROS", "", 0, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
        condicao(21, "2X", "", 0, {{30, 50}, {60, 50}});
        condicao(22, "3X COM JUROS", "Juros Compostos", 2, {{30, 33.33}, {60, 33.33}, {90, 33.34}});
        documento(100);
    }
    void condicao(int codigo, const char* descricao, const char* tipo, double juros,
                  std::vector<std::pair<int, double>> linhas) {
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_TAXA_JUROS, "
                "PERCENTUAL_JUROS) VALUES (1, " +
                std::to_string(codigo) + ", '" + descricao + "', '" + tipo + "', " + std::to_string(juros) + ")");
        int seq = 0;
        for (const auto& [prazo, percentual] : linhas) {
            executa("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, PERCENTUAL) "
                    "VALUES (1, " +
                    std::to_string(codigo) + ", " + std::to_string(++seq) + ", " + std::to_string(prazo) + ", " +
                    std::to_string(percentual) + ")");
        }
    }
    // The invoice 500 of customer 12 handed over as the invoice's "Vencimento" does.
    static void documento(double total, const QString& emissao = QStringLiteral("01/01/2024")) {
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 500;
        serie_documento = QStringLiteral("1");
        data_emissao_documento = emissao;
        valor_total_documento = total;
        historico_titulo = QStringLiteral("NOTA FISCAL Nº 500");
        observacao_documento.clear();
        descricao_titulo.clear();
        centro_custo_selecionado = vendedor_selecionado = instrucao_cobranca_selecionada = 0;
        usa_impressora_fiscal.clear();
    }
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_condicao_pagamento"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static db::ClientDataSet& tabela(Driver& d, const char* grade) {
        return static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QString::fromLatin1(grade))->model())->dataSet();
    }
    // The instalments shown: "dd/mm/yyyy=value" each.
    static QStringList parcelas(Driver& d) {
        db::ClientDataSet& ds = tabela(d, "dbvencimento_a_prazo");
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next()) {
            l << ds.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('=') +
                     QString::number(ds.fieldByName("VALOR").asFloat(), 'f', 2);
        }
        return l;
    }
    static void livre(Driver& d, const QString& vencimento, int quantidade) {
        d.digita(QStringLiteral("edtvencimento_a_prazo"), vencimento);
        d.digita(QStringLiteral("edtparcelas_a_prazo"), QString::number(quantidade));
        d.clica(QStringLiteral("btngerar"));
    }
    static void comCondicao(Driver& d, int codigo) {
        d.digita(QStringLiteral("edtcondicao_pagamento"), QString::number(codigo));
        d.tecla(Qt::Key_Return);
        d.clica(QStringLiteral("btngerar"));
    }
    static void dinheiro(Driver& d, double valor, int conta = kCaixa) {
        d.digita(QStringLiteral("edtconta_dinheiro"), QString::number(conta));
        d.digita(QStringLiteral("edtvalor_dinheiro"), QString::number(valor, 'f', 2).replace('.', ','));
    }
    // A cheque typed into the grid's row and stored as leaving the row does.
    static void cheque(Driver& d, int banco, const char* agencia, const char* conta, int numero, double valor) {
        QTableView* g = d.controle<QTableView>(QStringLiteral("dbcheque_recebido"));
        auto* m = static_cast<ui::ModeloGrade*>(g->model());
        db::ClientDataSet& ds = m->dataSet();
        ui::Janela::executa([&] {
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.append();
            }
        });
        QCoreApplication::processEvents();
        const int linha = m->rowCount() - 1;
        const std::pair<const char*, QString> celulas[] = {
            {"BANCO", QString::number(banco)},    {"AGENCIA", QString::fromLatin1(agencia)},
            {"NUMERO_CONTA", QString::fromLatin1(conta)}, {"NUMERO_CHEQUE", QString::number(numero)},
            {"VENCIMENTO", QStringLiteral("15/01/2024")},  {"VALOR", QString::number(valor, 'f', 2).replace('.', ',')}};
        for (const auto& [campo, texto] : celulas) {
            m->setData(m->index(linha, m->colunaDoCampo(campo)), texto, Qt::EditRole);
        }
        ui::Janela::executa([&] { ds.post(); });
        QCoreApplication::processEvents();
    }
    static void contaCheque(Driver& d, int conta) {
        d.digita(QStringLiteral("edtconta_cheque"), QString::number(conta));
        d.foca(QStringLiteral("edtconta_dinheiro"));
    }
    QStringList titulos() {
        return linhas(QStringLiteral(
            "SELECT PARCELA, VENCIMENTO, VALOR, SALDO, ENTRADA, A_VISTA, FORMA_PAGAMENTO_NFE FROM MOV_CONTAS_RECEBER "
            "WHERE NUMERO = 500 ORDER BY PARCELA"));
    }
    QStringList pagamentos() {
        return linhas(QStringLiteral("SELECT PARCELA, VALOR_PAGO, FORMA_PAGAMENTO, CONTA, CHEQUE_RECEBIDO FROM "
                                     "MOV_IT_CONTAS_RECEBER WHERE NUMERO = 500 ORDER BY PARCELA"));
    }
};

TEST_F(CondicaoPagamentoTest, GerarSplitsFreelyOrByTheCondition) {
    struct Caso {
        const char* nome;
        double total;
        const char* emissao;
        int condicao;  // 0: free split
        const char* vencimento;
        int quantidade;
        const char* quebrado;  // NAO_GERAR_TITULO_QUEBRADO
        QStringList esperado;
    };
    // clang-format off
    const Caso casos[] = {
        {"100.00 in three", 100, "01/01/2024", 0, "31/01/2024", 3, "1",
         {"31/01/2024=33.33", "29/02/2024=33.33", "31/03/2024=33.34"}},
        {"the decimal form rounded, not the binary value", 5.35, "01/01/2024", 0, "31/01/2024", 2, "1",
         {"31/01/2024=2.68", "29/02/2024=2.67"}},
        {"month ends and back to the 31st", 100, "01/01/2024", 0, "31/01/2024", 4, "1",
         {"31/01/2024=25.00", "29/02/2024=25.00", "31/03/2024=25.00", "30/04/2024=25.00"}},
        {"no leap day in 2023", 100, "01/01/2023", 0, "31/01/2023", 2, "1", {"31/01/2023=50.00", "28/02/2023=50.00"}},
        {"whole amounts, the rest to the last", 100, "01/01/2024", 20, "", 0, "2",
         {"31/01/2024=33.00", "01/03/2024=33.00", "31/03/2024=34.00"}},
        {"halves to even", 101, "01/01/2024", 21, "", 0, "2", {"31/01/2024=50.00", "01/03/2024=51.00"}},
        {"without the switch: cents", 101, "01/01/2024", 21, "", 0, "1", {"31/01/2024=50.50", "01/03/2024=50.50"}},
        {"compound interest", 1000, "01/01/2024", 22, "", 0, "1",
         {"31/01/2024=346.72", "01/03/2024=346.72", "31/03/2024=346.82"}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("NAO_GERAR_TITULO_QUEBRADO = '") + c.quebrado + "'");
        documento(c.total, QString::fromLatin1(c.emissao));
        auto j = janela();
        Driver d(j.get());
        if (c.condicao == 0) {
            livre(d, QString::fromLatin1(c.vencimento), c.quantidade);
        } else {
            comCondicao(d, c.condicao);
        }
        EXPECT_EQ(parcelas(d), c.esperado);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx::test
