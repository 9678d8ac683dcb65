// The hours report run again and again from one open window: each run's filter band and rows
// follow only that run's ticked filters (a code left typed under an unticked box counts for
// nothing), and a destination dialog left with "Sair" prints nothing and leaves the window
// ready for the next run.

#include "app/registro_telas.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace zx::test {
namespace horas_trabalhadas_repeticao_teste {

// Drives the hours report window against a small set of service orders written to the database,
// then reads the printed text back to see which filters, rows and totals came out. The fixture
// writes two employees, two orders and three time entries, 12:30 in all. One test runs the report
// four times from one window, so each run starts from the boxes and typed values the run before
// left. The other cancels the destination dialog and then prints from the same window.
const QString kTela = QStringLiteral("frmrel_ordem_servico_horas_trabalhada");

class HorasRepeticaoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or skip inside the base SetUp returns only from that function, so it has
        // to be checked again here before anything is written.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Hours work out to 08:00 for Bruno in March's order 201, and for Ana 03:00 there plus
        // 01:30 in April's order 202. Each filter therefore leaves a different grand total.
        pessoa(51, "BRUNO MECANICO");
        pessoa(52, "ANA MECANICA");
        ordem(201, QDate(2025, 3, 1));
        ordem(202, QDate(2025, 4, 10));
        entrada(201, 1, 51, "08:00", "16:00", "08:00");
        entrada(201, 2, 52, "09:00", "12:00", "03:00");
        entrada(202, 1, 52, "13:00", "14:30", "01:30");
    }

    void pessoa(int codigo, const char* nome) {
        db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FUNCIONARIO, FUN_EMPRESA) "
                                  "VALUES (:C, :N, '2', 1)");
        st.param("C") = codigo;
        st.param("N") = QString::fromLatin1(nome);
        st.execute();
    }

    void ordem(int numero, const QDate& emissao) {
        db::Statement st(banco(), "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, STATUS, "
                                  "EMISSAO_CRIPTOGRAFADO) VALUES (1, :N, :E, 'Aberta', 'X')");
        st.param("N") = numero;
        st.param("E") = emissao;
        st.execute();
    }

    // Writes an item line numbered seq and then the hours, which always point at item 1. An
    // order's first entry must therefore have seq 1, and a seq must not repeat within an order,
    // since the item is inserted without looking for an existing one. The total is stored as
    // given, not worked out from the two times.
    void entrada(int numero, int seq, int funcionario, const char* inicial, const char* final_,
                 const char* total) {
        db::Statement item(banco(), "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, DESCRICAO_PRODUTO, "
                                    "UNIDADE_PRODUTO, DATA_INCLUSAO) VALUES (1, :N, :S, 'MAO DE OBRA', 'HR', "
                                    "'2025-03-01')");
        item.param("N") = numero;
        item.param("S") = seq;
        item.execute();
        db::Statement st(banco(), R"sql(INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ,
  FUNCIONARIO, DATA, HORA_INICIAL, HORA_FINAL, TOTAL_HORAS) VALUES (1, :N, 1, :S, :F, :D, :I, :FI, :T))sql");
        st.param("N") = numero;
        st.param("S") = seq;
        st.param("F") = funcionario;
        // The work date is 2 March for every entry, even on order 202 issued on 10 April, so the
        // April filter can keep that entry only by the order's emission date.
        st.param("D") = QDateTime(QDate(2025, 3, 2), QTime(0, 0));
        st.param("I") = QString::fromLatin1(inicial);
        st.param("FI") = QString::fromLatin1(final_);
        st.param("T") = QString::fromLatin1(total);
        st.execute();
    }

    static bool mostra(const QString& texto, const QStringList& partes) {
        return texto.contains(linha_impressa(partes));
    }
};

// One window, four runs: what each run prints depends on its own ticks only.
TEST_F(HorasRepeticaoTest, EachRunPrintsOnlyItsOwnFiltersAndRows) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    struct Execucao {
        const char* nome;
        std::function<void()> ajusta;  // the clicks and typing before "Filtrar"
        bool funcionario;              // the employee's band line
        bool emissao;                  // the emission's band line
        bool bruno, ana;
        const char* geral;
    };
    // The order matters, because each step changes only what it names. The second click on the
    // employee box unticks it and leaves 51 typed.
    const Execucao execucoes[] = {
        {"employee ticked",
         [&] {
             d.clica(QStringLiteral("cbfiltrar_funcionario"));
             d.digita(QStringLiteral("edtfuncionario"), QStringLiteral("51"));
             // Moves the focus off the employee field, so the code has been entered and left
             // before the report is asked for.
             d.foca(QStringLiteral("cbfiltrar_data_emissao"));
         },
         true, false, true, false, "08:00"},
        {"employee unticked, its code still typed",
         [&] { d.clica(QStringLiteral("cbfiltrar_funcionario")); }, false, false, true, true, "12:30"},
        {"emission ticked alone",
         [&] {
             // Code 51 is still typed here. If it still filtered, Ana's 01:30 on order 202 would
             // be gone, as Bruno has no work in April.
             d.clica(QStringLiteral("cbfiltrar_data_emissao"));
             d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("01/04/2025"));
             d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("30/04/2025"));
         },
         false, true, false, true, "01:30"},
        {"emission unticked again", [&] { d.clica(QStringLiteral("cbfiltrar_data_emissao")); }, false, false,
         true, true, "12:30"},
    };
    for (const Execucao& e : execucoes) {
        SCOPED_TRACE(e.nome);
        e.ajusta();
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(), QStringList());
        // Stops the whole test, since the checks for absent text would pass on an empty printout.
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_EQ(mostra(texto, {QStringLiteral("Funcionário ==>"), QStringLiteral("51"),
                                 QStringLiteral("- BRUNO MECANICO")}),
                  e.funcionario)
            << texto.toStdString();
        // Catches a band line printed with another or no code, which the exact match above would
        // miss when no band is expected.
        EXPECT_EQ(texto.contains(QStringLiteral("Funcionário ==>")), e.funcionario);
        EXPECT_EQ(mostra(texto, {QStringLiteral("Emissão ==>"), QStringLiteral("01/04/2025"),
                                 QStringLiteral("à"), QStringLiteral("30/04/2025")}),
                  e.emissao)
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Emissão ==>")), e.emissao);
        // The arrow after the name ties this to the employee's total line; the filter band prints
        // the name without one.
        EXPECT_EQ(mostra(texto, {QStringLiteral("BRUNO MECANICO ==>"), QStringLiteral("08:00")}), e.bruno)
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("ANA MECANICA")), e.ana);
        EXPECT_TRUE(mostra(texto, {QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), QLatin1String(e.geral)}))
            << texto.toStdString();
    }
}

// "Sair" in the destination dialog: no preview, no message, the window stays and the next run
// prints as if nothing had happened.
TEST_F(HorasRepeticaoTest, LeavingTheDestinationWithSairPrintsNothingAndTheNextRunPrints) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    // Only the destination dialog gets a handler, and the returned names must be that dialog
    // alone, so a preview opening after "Sair" would show up in the list.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                                           {[](Driver& destino) { destino.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(j->isVisible());

    // No filter was ticked, so all three entries count: 08:00 + 03:00 + 01:30 = 12:30.
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(mostra(texto, {QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), QStringLiteral("12:30")}))
        << texto.toStdString();
}

}  // namespace horas_trabalhadas_repeticao_teste
}  // namespace zx::test
