// The cash and bank statement reports through their windows: entries written into the account
// entries (the database numbers them and keeps their balances), each layout printed to the
// preview, saved as a PDF and read back line by line against what the entries give, worked out
// here; the filters, their refusals and the grouping boxes.

#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"
#include "reports/finance/extrato_financeiro.h"

#include <QCheckBox>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace zx::test {
namespace extrato_relatorio_teste {

const QString kDetalhado = QStringLiteral("frmrel_extrato_financeiro_detalhado");
const QString kResumido = QStringLiteral("frmrel_extrato_financeiro_resumido");

struct ContaExtrato {
    int codigo;
    QString descricao;
};
// The codes sort one way, the descriptions the other.
const std::vector<ContaExtrato> kContasExtrato = {
    {1, QStringLiteral("CAIXA LOJA")}, {2, QStringLiteral("BANCO ALFA")}, {3, QStringLiteral("APLICACAO ZETA")}};

QString descricaoConta(int codigo) {
    for (const ContaExtrato& c : kContasExtrato) {
        if (c.codigo == codigo) {
            return c.descricao;
        }
    }
    return {};
}

// One entry as the finance operations post it; amounts in cents. `seq` is the number the
// database gives it (the account's next), counted here in the order of writing.
struct Entrada {
    int conta;
    QDate data;
    const char* documento;
    int numero;
    const char* historico;
    const char* referencia;
    int cliente;  // 0: none
    qint64 debito;
    qint64 credito;
    int empresa = 1;
    int seq = 0;
};

QDate dia(int mes, int d) {
    return QDate(2024, mes, d);
}

// Written out of date order: an entry dated before the last one still takes its place in the
// balances by date. Account 3 opens the period at -100,00, gets +100,00 from one customer and
// -30,00 from the next on one day.
std::vector<Entrada> entradas() {
    std::vector<Entrada> v = {
        {1, dia(2, 20), "DP", 1, "ABERTURA DO CAIXA", "SUPRIMENTO", 0, 0, 50000},
        {1, dia(3, 5), "NF", 101, "VENDA", "VENDA A", 10, 0, 20000},
        {1, dia(2, 28), "CH", 7, "CHEQUE PAGO", "FORNECEDOR X", 0, 12050, 0},
        {1, dia(3, 5), "NF", 102, "TROCO", "TROCO", 11, 5000, 0},
        {1, dia(3, 10), "NF", 103, "VENDA", "VENDA A", 10, 0, 8025},
        {1, dia(3, 10), "NF", 104, "VENDA", "VENDA A", 10, 0, 1975},
        {1, dia(3, 20), "DP", 2, "DESPESA", "LIMPEZA", 0, 3000, 0},
        {1, dia(4, 2), "DP", 3, "DEPOSITO", "DEPOSITO", 0, 0, 100000},
        {2, dia(3, 1), "TR", 1, "TRANSFERENCIA", "APORTE", 0, 0, 150000},
        {2, dia(3, 15), "CH", 55, "CHEQUE EMITIDO", "ALUGUEL", 0, 30000, 0},
        {2, dia(3, 15), "NF", 200, "RECEBIMENTO", "BOLETO", 12, 0, 4510},
        {3, dia(3, 1), "TR", 9, "RESGATE", "RESGATE", 0, 10000, 0},
        {3, dia(3, 6), "NF", 300, "RECEBIMENTO", "A", 10, 0, 10000},
        {3, dia(3, 6), "NF", 301, "PAGAMENTO", "B", 11, 3000, 0},
        // Another company's entry on a code of this one: never printed.
        {1, dia(3, 12), "NF", 999, "OUTRA EMPRESA", "OUTRA", 0, 0, 77777, 2},
    };
    std::map<std::pair<int, int>, int> seqs;
    for (Entrada& e : v) {
        e.seq = ++seqs[{e.empresa, e.conta}];
    }
    return v;
}

// An account's entries of company 1 in the order their balances run, each with its balance.
struct Corrente {
    Entrada e;
    qint64 saldo;
};
std::vector<Corrente> correntes(const std::vector<Entrada>& v, int conta) {
    std::vector<Entrada> da_conta;
    for (const Entrada& e : v) {
        if (e.empresa == 1 && e.conta == conta) {
            da_conta.push_back(e);
        }
    }
    std::sort(da_conta.begin(), da_conta.end(),
              [](const Entrada& a, const Entrada& b) { return std::tie(a.data, a.seq) < std::tie(b.data, b.seq); });
    std::vector<Corrente> r;
    qint64 saldo = 0;
    for (const Entrada& e : da_conta) {
        saldo += e.credito - e.debito;
        r.push_back({e, saldo});
    }
    return r;
}

QString real(qint64 centavos) {
    return reais(static_cast<double>(centavos) / 100.0);
}
QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

enum class Layout { Lancamentos, DiaCliente, Dia, Resumo };

// What a run asks for: the layout, the order, the period and the account.
struct Pedido {
    Layout layout;
    bool numerica;
    std::optional<std::pair<QDate, QDate>> periodo;
    int conta = 0;
};

// The printed lines a run must give, top down: each account's header, rows and totals.
std::vector<QStringList> impressao(const std::vector<Entrada>& v, const Pedido& p) {
    std::vector<ContaExtrato> contas = kContasExtrato;
    std::sort(contas.begin(), contas.end(), [&p](const ContaExtrato& a, const ContaExtrato& b) {
        return p.numerica ? a.codigo < b.codigo : std::tie(a.descricao, a.codigo) < std::tie(b.descricao, b.codigo);
    });
    std::vector<QStringList> linhas;
    for (const ContaExtrato& c : contas) {
        if (p.conta && p.conta != c.codigo) {
            continue;
        }
        const std::vector<Corrente> todas = correntes(v, c.codigo);
        std::vector<Corrente> periodo;
        for (const Corrente& l : todas) {
            if (!p.periodo || (l.e.data >= p.periodo->first && l.e.data <= p.periodo->second)) {
                periodo.push_back(l);
            }
        }
        if (periodo.empty()) {
            continue;
        }
        // The last entry before the first printed day.
        const Corrente* anterior = nullptr;
        for (const Corrente& l : todas) {
            if (l.e.data < periodo.front().e.data) {
                anterior = &l;
            }
        }
        QStringList cabecalho{QString::number(c.codigo), c.descricao};
        if (p.layout == Layout::Dia) {
            cabecalho << QStringLiteral("Saldo Inicial ==>") << real(anterior ? anterior->saldo : 0);
        } else if (anterior) {
            cabecalho << QStringLiteral("Saldo Anterior do Dia  ") + data(anterior->e.data) + QStringLiteral("  ==>")
                      << real(anterior->saldo);
        }
        linhas.push_back(cabecalho);
        qint64 debitos = 0;
        qint64 creditos = 0;
        qint64 corrida = anterior ? anterior->saldo : 0;
        const auto soma = [&](qint64 debito, qint64 credito) {
            debitos += debito;
            creditos += credito;
            corrida += credito - debito;
        };
        if (p.layout == Layout::Lancamentos) {
            for (const Corrente& l : periodo) {
                soma(l.e.debito, l.e.credito);
                linhas.push_back({data(l.e.data), QLatin1String(l.e.documento), QString::number(l.e.numero),
                                  QStringLiteral("1"), QLatin1String(l.e.historico), QLatin1String(l.e.referencia), real(l.e.debito),
                                  real(l.e.credito), real(l.saldo)});
            }
        } else if (p.layout == Layout::DiaCliente) {
            // Summed by day, customer and reference, in the order chosen within the day.
            using Chave = std::tuple<QDate, int, QString, int>;
            std::map<Chave, std::pair<qint64, qint64>> somas;
            for (const Corrente& l : periodo) {
                const QString ref = QLatin1String(l.e.referencia);
                auto& s = somas[p.numerica ? Chave{l.e.data, l.e.cliente, ref, 0} : Chave{l.e.data, 0, ref, l.e.cliente}];
                s.first += l.e.debito;
                s.second += l.e.credito;
            }
            for (const auto& [chave, s] : somas) {
                soma(s.first, s.second);
                linhas.push_back({data(std::get<0>(chave)), std::get<2>(chave), real(s.first), real(s.second),
                                  real(corrida)});
            }
        } else {
            std::map<QDate, std::pair<qint64, qint64>> somas;
            std::map<QDate, qint64> fechamento;
            for (const Corrente& l : periodo) {
                somas[l.e.data].first += l.e.debito;
                somas[l.e.data].second += l.e.credito;
                fechamento[l.e.data] = l.saldo;
            }
            for (const auto& [d, s] : somas) {
                soma(s.first, s.second);
                linhas.push_back({data(d), real(s.first), real(s.second),
                                  real(p.layout == Layout::Dia ? corrida : fechamento[d])});
            }
        }
        if (p.layout == Layout::Resumo) {
            continue;
        }
        // "Dia" ends on its running balance, the others on the account's latest stored one.
        linhas.push_back({QStringLiteral("Totais ==>"), real(debitos), real(creditos),
                          real(p.layout == Layout::Dia ? corrida : todas.back().saldo)});
    }
    return linhas;
}

// Each line, on one line of the page, below the one before it.
void confereEmOrdem(const QString& texto, const std::vector<QStringList>& linhas) {
    qsizetype desde = 0;
    for (const QStringList& l : linhas) {
        const QRegularExpressionMatch m = linha_impressa(l, true).match(texto, desde);
        ASSERT_TRUE(m.hasMatch()) << "missing, in its place: " << l.join(QStringLiteral(" | ")).toStdString() << "\n"
                                  << texto.toStdString();
        desde = m.capturedEnd();
    }
}

// The printed line on which `texto` stands.
QString linhaCom(const QString& impresso, const QString& texto) {
    for (const QString& l : impresso.split(u'\n')) {
        if (l.contains(texto)) {
            return l;
        }
    }
    return {};
}

class ExtratoRelatorioTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (int empresa : {1, 2}) {
            for (const ContaExtrato& c : kContasExtrato) {
                db::Statement st(banco(), "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) "
                                          "VALUES (:E, :C, :D, 'Caixa', 0)");
                st.param("E") = empresa;
                st.param("C") = c.codigo;
                st.param("D") = c.descricao;
                st.execute();
            }
        }
        for (const Entrada& e : entradas()) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, DOCUMENTO, NUMERO, PARCELA, "
                             "HISTORICO, REFERENCIA, CLIENTE, DEBITO, CREDITO, SALDO) VALUES (:E, :C, 0, :D, :DOC, "
                             ":N, 1, :H, :R, :CL, :DEB, :CRED, 0)");
            st.param("E") = e.empresa;
            st.param("C") = e.conta;
            st.param("D") = e.data;
            st.param("DOC") = QString::fromLatin1(e.documento);
            st.param("N") = e.numero;
            st.param("H") = QString::fromLatin1(e.historico);
            st.param("R") = QString::fromLatin1(e.referencia);
            st.param("CL") = e.cliente ? db::Value(e.cliente) : db::Value();
            st.param("DEB") = static_cast<double>(e.debito) / 100.0;
            st.param("CRED") = static_cast<double>(e.credito) / 100.0;
            st.execute();
        }
        // The balances the database wrote are the ones worked out here.
        for (const ContaExtrato& c : kContasExtrato) {
            std::vector<std::pair<int, qint64>> esperadas;
            for (const Corrente& l : correntes(entradas(), c.codigo)) {
                esperadas.emplace_back(l.e.seq, l.saldo);
            }
            db::Statement st(banco(), "SELECT SEQ, SALDO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = :C "
                                      "ORDER BY DATA, SEQ");
            st.param("C") = c.codigo;
            st.execute();
            std::vector<std::pair<int, qint64>> gravadas;
            while (st.next()) {
                gravadas.emplace_back(st.field(0).asInteger(), std::llround(st.field(1).asDouble() * 100));
            }
            ASSERT_EQ(gravadas, esperadas) << "account " << c.codigo;
        }
    }

    // The window set for the request (after "Limpar"), filtered to the preview; the PDF's text.
    QString imprime(Driver& d, const Pedido& p) {
        d.clica(QStringLiteral("btnlimpar"));
        if (p.layout == Layout::DiaCliente) {
            d.clica(QStringLiteral("cbagrupar_cliente"));
        }
        auto* dia = d.janela()->findChild<QCheckBox*>(QStringLiteral("cbagrupar_dia"));
        if (dia && dia->isChecked() != (p.layout == Layout::Dia)) {
            d.clica(QStringLiteral("cbagrupar_dia"));
        }
        if (p.numerica) {
            d.clica(QStringLiteral("cbordem_numerica"));
        }
        if (p.periodo) {
            d.clica(QStringLiteral("cbfiltrar_data"));
            d.digita(QStringLiteral("edtdata_inicial"), data(p.periodo->first));
            d.digita(QStringLiteral("edtdata_final"), data(p.periodo->second));
        }
        if (p.conta) {
            d.clica(QStringLiteral("cbfiltrar_conta"));
            d.digita(QStringLiteral("edtconta"), QString::number(p.conta));
        }
        return imprimeVideo(d, QStringLiteral("btnfiltrar"));
    }
};

const std::pair<QDate, QDate> kMarco{dia(3, 5), dia(3, 31)};

// Every layout in both orders, over March from the 5th and over everything: each account from its
// own opening, its rows, its totals; another company's entry nowhere.
TEST_F(ExtratoRelatorioTest, EveryLayoutPrintsEachAccountFromItsOwnOpeningBalance) {
    const std::vector<Entrada> v = entradas();
    const struct {
        const char* nome;
        Layout layout;
        const QString& tela;
        QStringList colunas;
    } layouts[] = {
        {"entries", Layout::Lancamentos, kDetalhado,
         {"Data", "Doc", "Número", "Parc", "Histórico", "Referência", "Débito", "Crédito", "Saldo"}},
        {"day and customer", Layout::DiaCliente, kDetalhado, {"Data", "Referência", "Débito", "Crédito", "Saldo"}},
        {"day", Layout::Dia, kDetalhado, {"Data", "Débito", "Crédito", "Saldo"}},
        {"summary", Layout::Resumo, kResumido, {"Data", "Débito", "Crédito", "Saldo"}},
    };
    for (const auto& l : layouts) {
        auto j = criaTela(l.tela);
        Driver d(j.get());
        for (const bool numerica : {true, false}) {
            for (const auto& periodo : {std::optional<std::pair<QDate, QDate>>(kMarco),
                                        std::optional<std::pair<QDate, QDate>>()}) {
                SCOPED_TRACE(testing::Message() << l.nome << (numerica ? " by code" : " by name")
                                                << (periodo ? " from 05/03" : " whole"));
                const Pedido p{l.layout, numerica, periodo};
                const QString texto = imprime(d, p);
                EXPECT_TRUE(mensagens().isEmpty());
                EXPECT_TRUE(texto.contains(l.tela == kDetalhado ? QStringLiteral("Relatório do Extrato Financeiro Detalhado")
                                                                : QStringLiteral("Relatório do Extrato Financeiro Resumido")));
                EXPECT_TRUE(texto.contains(linha_impressa(l.colunas, true)));
                confereEmOrdem(texto, impressao(v, p));
                EXPECT_FALSE(texto.contains(real(77777)));
                EXPECT_FALSE(texto.contains(QStringLiteral("T.O.T.A.L.")));
                // The summary has no totals line at all.
                EXPECT_EQ(texto.contains(QStringLiteral("Totais ==>")), l.layout != Layout::Resumo);
            }
        }
    }
}

// The figures of the period named one by one: the opening is the balance of the last entry
// before the period, on its own date; an account with none has no opening label (and
// "Saldo Inicial ==>" 0,00 in "Dia"); the totals line shows the latest stored balance, in "Dia"
// the running one; the day that passes through 0 prints 0,00 and then -30,00.
TEST_F(ExtratoRelatorioTest, OpeningLatestAndRunningBalancesOfThePeriod) {
    const std::vector<Entrada> v = entradas();
    const std::vector<Corrente> caixa = correntes(v, 1);
    // The cash account's balance after its entry of 28/02 and after its last one of all (02/04).
    qint64 em_28 = 0;
    for (const Corrente& l : caixa) {
        if (l.e.data == dia(2, 28)) {
            em_28 = l.saldo;
        }
    }
    const qint64 ultimo = caixa.back().saldo;
    qint64 em_20_03 = 0;
    for (const Corrente& l : caixa) {
        if (l.e.data <= dia(3, 20)) {
            em_20_03 = l.saldo;
        }
    }
    ASSERT_NE(ultimo, em_20_03);

    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const QString lancamentos = imprime(d, {Layout::Lancamentos, true, kMarco});
    EXPECT_TRUE(lancamentos.contains(linha_impressa({QStringLiteral("1"), QStringLiteral("CAIXA LOJA"),
                                                     QStringLiteral("Saldo Anterior do Dia  28/02/2024  ==>"),
                                                     real(em_28)},
                                                    true)));
    // Account 3's opening is its entry of 01/03, before the period.
    EXPECT_TRUE(linhaCom(lancamentos, QStringLiteral("APLICACAO ZETA"))
                    .contains(linha_impressa({QStringLiteral("Saldo Anterior do Dia  01/03/2024  ==>"), real(-10000)})));
    EXPECT_TRUE(lancamentos.contains(linha_impressa(
        {QStringLiteral("Totais ==>"), real(5000 + 3000), real(20000 + 8025 + 1975), real(ultimo)}, true)));

    const QString porDia = imprime(d, {Layout::Dia, true, kMarco});
    EXPECT_TRUE(porDia.contains(linha_impressa(
        {QStringLiteral("Totais ==>"), real(5000 + 3000), real(20000 + 8025 + 1975), real(em_20_03)}, true)));

    // -100,00 + 100,00 = 0,00, then -30,00: the balance goes on from 0 and does not start again.
    const QString porCliente = imprime(d, {Layout::DiaCliente, true, kMarco});
    EXPECT_TRUE(porCliente.contains(linha_impressa({QStringLiteral("06/03/2024"), QStringLiteral("A"), real(0),
                                                     real(10000), real(0)},
                                                    true)));
    EXPECT_TRUE(porCliente.contains(linha_impressa({QStringLiteral("06/03/2024"), QStringLiteral("B"), real(3000),
                                                     real(0), real(-3000)},
                                                    true)));
    EXPECT_FALSE(porCliente.contains(real(-13000)));
    EXPECT_TRUE(porCliente.contains(linha_impressa(
        {QStringLiteral("Totais ==>"), real(5000 + 3000), real(20000 + 8025 + 1975), real(ultimo)}, true)));

    // From 01/03 the bank account has no earlier entry: no opening label, "Saldo Inicial ==>" 0,00.
    const std::pair<QDate, QDate> desde_01{dia(3, 1), dia(3, 31)};
    const QString banco = linhaCom(imprime(d, {Layout::Lancamentos, true, desde_01}), QStringLiteral("BANCO ALFA"));
    EXPECT_TRUE(banco.contains(linha_impressa({QStringLiteral("2"), QStringLiteral("BANCO ALFA")})));
    EXPECT_FALSE(banco.contains(QStringLiteral("Saldo")));
    EXPECT_TRUE(linhaCom(imprime(d, {Layout::Dia, true, desde_01}), QStringLiteral("BANCO ALFA"))
                    .contains(linha_impressa({QStringLiteral("Saldo Inicial ==>"), real(0)})));
}

// The summary's balance of a day is the stored balance of that day's last entry.
TEST_F(ExtratoRelatorioTest, SummaryBalanceIsTheStoredBalanceOfTheDaysLastEntry) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    const QString texto = imprime(d, {Layout::Resumo, true, {}, 2});
    const QStringList ultimo_do_dia =
        linhas(QStringLiteral("SELECT SALDO FROM CAD_IT_CONTA WHERE EMPRESA = 1 AND CONTA = 2 AND DATA = '2024-03-15' "
                              "ORDER BY SEQ DESC ROWS 1"));
    ASSERT_EQ(ultimo_do_dia.size(), 1);
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("15/03/2024"), real(30000), real(4510), reais(ultimo_do_dia[0].toDouble())}, true)));
    EXPECT_EQ(reais(ultimo_do_dia[0].toDouble()), real(150000 - 30000 + 4510));
}

// The balance before a day is read once per account, however many rows it prints, and each
// account's running balance starts from its own.
TEST_F(ExtratoRelatorioTest, OneOpeningLookupPerAccount) {
    for (const auto& [tela, layout] : {std::pair{kDetalhado, Layout::Dia}, std::pair{kDetalhado, Layout::DiaCliente},
                                       std::pair{kDetalhado, Layout::Lancamentos}, std::pair{kResumido, Layout::Resumo}}) {
        SCOPED_TRACE(static_cast<int>(layout));
        auto j = criaTela(tela);
        Driver d(j.get());
        relatorios_financeiros::buscas_saldo_anterior = 0;
        const QString texto = imprime(d, {layout, true, {}});
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_EQ(relatorios_financeiros::buscas_saldo_anterior, static_cast<int>(kContasExtrato.size()));
    }
}

// The filter band says what was typed; the account filter keeps that account's entries.
TEST_F(ExtratoRelatorioTest, FilterBandAndAccountFilter) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const Pedido p{Layout::Lancamentos, false, kMarco, 1};
    const QString texto = imprime(d, p);
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Opções de Filtro ==>"), QStringLiteral("Data ==>"), QStringLiteral("05/03/2024 à 31/03/2024")},
        true)));
    EXPECT_TRUE(texto.contains(
        linha_impressa({QStringLiteral("Conta ==>"), QStringLiteral("1"), QStringLiteral("- CAIXA LOJA")}, true)));
    confereEmOrdem(texto, impressao(entradas(), p));
    EXPECT_FALSE(texto.contains(QStringLiteral("BANCO ALFA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("APLICACAO ZETA")));
}

// "Filtrar" stops with the filter's message and the focus on its field; an inverted period
// passes and finds nothing.
TEST_F(ExtratoRelatorioTest, RefusalsStopFiltrarOnTheirField) {
    const struct {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> digitados;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"no initial date", {{"edtdata_final", "31/03/2024"}},
         "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"invalid final date", {{"edtdata_inicial", "01/03/2024"}, {"edtdata_final", "31/02/2024"}},
         "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"unknown account", {{"edtdata_inicial", "01/03/2024"}, {"edtdata_final", "31/03/2024"}, {"edtconta", "99"}},
         "Atenção: Conta não Informado. Preencha o Campo para Continuar...", "edtconta"},
        {"inverted period", {{"edtdata_inicial", "31/03/2024"}, {"edtdata_final", "01/03/2024"}},
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", "btnfiltrar"},
    };
    for (const QString& tela : {kDetalhado, kResumido}) {
        auto j = criaTela(tela);
        Driver d(j.get());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            d.clica(QStringLiteral("btnlimpar"));
            d.clica(QStringLiteral("cbfiltrar_data"));
            d.clica(QStringLiteral("cbfiltrar_conta"));
            for (const auto& [campo, texto] : c.digitados) {
                d.digita(QLatin1String(campo), QString::fromUtf8(texto));
            }
            if (QLatin1String(c.foco) != QLatin1String("edtconta")) {
                d.clica(QStringLiteral("cbfiltrar_conta"));
            }
            const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            if (QLatin1String(c.foco) != QLatin1String("btnfiltrar")) {
                EXPECT_EQ(d.focado(), QLatin1String(c.foco));
            }
        }
    }
}

// "Limpar": the filters off, "Dia / Cliente" off, "Alfabética" on, "Dia" left as it was; the
// two groupings and the two orders exclude each other; both orders may be off.
TEST_F(ExtratoRelatorioTest, LimparAndTheExclusiveBoxes) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const auto marcada = [&d](const char* nome) { return d.controle<QCheckBox>(QLatin1String(nome))->isChecked(); };
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));
    d.clica(QStringLiteral("cbagrupar_dia"));
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_FALSE(marcada("cbordem_alfabetica"));
    d.clica(QStringLiteral("cbfiltrar_conta"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtconta")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtconta"));
    d.digita(QStringLiteral("edtconta"), QStringLiteral("2"));
    d.foca(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("BANCO ALFA"));

    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(marcada("cbagrupar_dia"));
    EXPECT_FALSE(marcada("cbagrupar_cliente"));
    EXPECT_FALSE(marcada("cbordem_numerica"));
    EXPECT_TRUE(marcada("cbordem_alfabetica"));
    EXPECT_FALSE(marcada("cbfiltrar_conta"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtconta")));
    EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data"));

    d.clica(QStringLiteral("cbagrupar_cliente"));
    EXPECT_FALSE(marcada("cbagrupar_dia"));
    d.clica(QStringLiteral("cbagrupar_dia"));
    EXPECT_FALSE(marcada("cbagrupar_cliente"));
    d.clica(QStringLiteral("cbagrupar_dia"));
    EXPECT_FALSE(marcada("cbagrupar_cliente"));
    d.clica(QStringLiteral("cbordem_alfabetica"));
    EXPECT_FALSE(marcada("cbordem_numerica"));
    EXPECT_FALSE(marcada("cbordem_alfabetica"));

    // The summary window has no grouping to choose.
    auto r = criaTela(kResumido);
    EXPECT_TRUE(r->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^cbagrupar_"))).isEmpty());
}

// The account field: digits only, hidden until its box is ticked; F4 and the button open the
// account lookup and take the code it answers, F3 the account registration; the date box shows
// its two dates and focuses the first.
TEST_F(ExtratoRelatorioTest, TheAccountAndDateFieldsThroughTheirKeys) {
    for (const QString& tela : {kDetalhado, kResumido}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        confereCondicaoFiltro(d, QStringLiteral("cbfiltrar_conta"), QStringLiteral("edtconta"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtdata_inicial")));
        d.clica(QStringLiteral("cbfiltrar_data"));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_inicial")));
        EXPECT_TRUE(d.visivel(QStringLiteral("edtdata_final")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));

        d.clica(QStringLiteral("cbfiltrar_conta"));
        {
            TelaSubstituta consulta(QStringLiteral("frmcons_conta"), 3);
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(d.texto(QStringLiteral("edtconta")), QStringLiteral("3"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("APLICACAO ZETA"));
        }
        {
            TelaSubstituta consulta(QStringLiteral("frmcons_conta"), 2);
            d.clica(QStringLiteral("sbconta"));
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_conta")), QStringLiteral("BANCO ALFA"));
        }
        {
            TelaSubstituta cadastro(QStringLiteral("frmcad_conta"));
            d.foca(QStringLiteral("edtconta"));
            d.tecla(Qt::Key_F3);
            EXPECT_EQ(cadastro.aberturas, 1);
        }
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

}  // namespace extrato_relatorio_teste
}  // namespace zx::test
