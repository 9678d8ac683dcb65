// The customer's financial situation through its window on the template database: what closes
// it at once with "ok", the restriction lines, a late title's interest in the grid, the answer
// to "Não" and F10 with and without the restriction password, the customer's header and the
// totals, the F7/F8/F9 lists and the grids sorted by a click on a column title.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/ucons_situacao_financeira_cliente.h"
#include "sales/rotinas_venda.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace zx::test {
namespace situacao_financeira {

const QDate kSitfHoje{2026, 3, 10};

class SituacaoFinanceiraTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        relogio = [] { return QDateTime(kSitfHoje, QTime(10, 0)); };
        registra_telas_situacao_financeira();
        mostra_senha_prevencao = executa_senha_prevencao;
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE DEZ', "
            "'2')");
        cliente_selecionado = 10;
        empresa(
            "TIPO_CONS_HISTORICO_CLIENTE = 'Consulta o Limite de Débito e os Títulos em Atrazo', "
            "TAXA_JUROS_MENSAL = 0, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 0, "
            "USA_SENHA_RESTRICAO_FINANCEIRA = '1'");
    }
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        cliente_selecionado = 0;
        analisa_limite_crediario = analisa_limite_cheque = false;
        situacao_financeira_na_venda = situacao_financeira_no_cupom = false;
        valor_venda_crediario = valor_venda_cheque = 0;
        texto_retorno.clear();
        JanelaTest::TearDown();
    }
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    void cliente(const std::string& set) {
        executa("UPDATE CAD_PESSOA SET " + set + " WHERE CADASTRO = 10");
    }
    // An open title of customer 10 with its balance and due date.
    void titulo(int parcela, double saldo, const QDate& vencimento) {
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', " +
            std::to_string(parcela) + ", '2026-01-01', '" +
            vencimento.toString(Qt::ISODate).toStdString() + "', " + std::to_string(saldo) + ", " +
            std::to_string(saldo) + ", 1)");
    }
    // A title of customer 10: its value, balance and due date, and when it was last paid.
    void tituloPago(int parcela, double valor, double saldo, const QDate& vencimento,
                    const QDate& pagamento) {
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, ULTIMA_DATA_PAGAMENTO, "
            "NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', " +
            std::to_string(parcela) + ", '2026-01-01', '" +
            vencimento.toString(Qt::ISODate).toStdString() + "', " + std::to_string(valor) + ", " +
            std::to_string(saldo) + ", '" + pagamento.toString(Qt::ISODate).toStdString() +
            "', 1)");
    }
    // A payment of that title: amount, interest and discount.
    void pagamento(int parcela, int seq, double valor, double juros, double desconto) {
        executa(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
            "SERIE, PARCELA, SEQ, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO) VALUES (1, 'NF', "
            "'NF', 10, 1, '1', " +
            std::to_string(parcela) + ", " + std::to_string(seq) + ", " + std::to_string(valor) +
            ", " + std::to_string(juros) + ", " + std::to_string(desconto) + ")");
    }
    // Opens the window by name as the callers do; `roteiros` work it while it stays open.
    QStringList abre(std::vector<std::function<void(Driver&)>> roteiros = {}) {
        texto_retorno.clear();
        return comJanelas(
            [] {
                abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_financeira_cliente"),
                                   QStringLiteral("Consulta da Situação Financeira do Cliente"),
                                   nullptr);
            },
            std::move(roteiros));
    }
};

TEST_F(SituacaoFinanceiraTest, NadaContraOClienteFechaSozinhaComOk) {
    // Run directly so a window that did not close itself would be closed by Esc (rejected).
    Tfrmcons_situacao_financeira_cliente janela;
    int resultado = -1;
    comJanelas([&] { resultado = janela.exec(); });
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(SituacaoFinanceiraTest, UmCodigoQueNaoEClienteNaoLiberaAVenda) {
    // Nobody registered under the code: no "ok", so the sale on credit stops, and the clerk is
    // told why.
    for (const bool na_venda : {true, false}) {
        SCOPED_TRACE(na_venda);
        cliente_selecionado = 99;
        situacao_financeira_na_venda = na_venda;
        analisa_limite_crediario = true;
        valor_venda_crediario = 150;
        abre();
        EXPECT_NE(texto_retorno, QStringLiteral("ok"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Cliente não Informado ou Inexistente. Verifique...")});
    }
}

TEST_F(SituacaoFinanceiraTest, LimiteDoCrediarioPeloValorDaVenda) {
    const QString linha =
        QStringLiteral("          - O Cliente Atingiu o Limite de Débito no Crediário");
    cliente("CLI_LIMITE_DEBITO_CREDIARIO = 1000");
    titulo(1, 900, kSitfHoje.addDays(20));
    struct Caso {
        double venda;
        bool restricao;
    };
    for (const Caso c : {Caso{150.0, true}, Caso{100.0, false}, Caso{0.0, false}}) {
        SCOPED_TRACE(c.venda);
        analisa_limite_crediario = true;
        valor_venda_crediario = c.venda;
        messages().answers = {false};
        abre();
        // The question is the window's own, under its caption.
        const QStringList legendas = [] {
            QStringList l;
            for (const auto& r : messages().shown) {
                l << r.caption;
            }
            return l;
        }();
        const QStringList m = mensagens();
        EXPECT_EQ(texto_retorno, QStringLiteral("ok"));  // no restriction password
        if (c.restricao) {
            ASSERT_EQ(m.size(), 1);
            EXPECT_EQ(legendas, QStringList{QStringLiteral("Situação Financeira do Cliente")});
            EXPECT_TRUE(m[0].contains(linha)) << m[0].toStdString();
            EXPECT_TRUE(m[0].contains(QStringLiteral("O Cliente CLIENTE DEZ encontra-se: ")))
                << m[0].toStdString();
        } else {
            EXPECT_EQ(m, QStringList{});
        }
    }
    // A debt already above the limit raises nothing for a sale of 0.
    titulo(2, 500, kSitfHoje.addDays(30));
    valor_venda_crediario = 0;
    analisa_limite_crediario = true;
    abre();
    EXPECT_EQ(mensagens(), QStringList{});
}

TEST_F(SituacaoFinanceiraTest, TituloAtrasadoMostraJurosESenhaDaRestricao) {
    empresa(
        "TAXA_JUROS_MENSAL = 3, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5, USA_SENHA_RESTRICAO_FINANCEIRA "
        "= '2'");
    titulo(1, 100, kSitfHoje.addDays(-10));
    situacao_financeira_na_venda = true;
    // "Não" from a sale with the restriction password: no "ok".
    messages().answers = {false};
    abre();
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("          - Possuí R$ 101,00 reais em Atraso")))
        << m[0].toStdString();
    EXPECT_NE(texto_retorno, QStringLiteral("ok"));

    // "Sim": the grid shows 10 days and 1.00 of interest; F10 asks the password, refused keeps
    // the window open, Esc then leaves without "ok".
    messages().answers = {true};
    QStringList senha;
    QString dias, juros, saldo;
    abre({[&](Driver& d) {
        auto* g = d.controle<QTableWidget>(QStringLiteral("grdcontas_receber"));
        ASSERT_EQ(g->rowCount(), 1);
        dias = g->item(0, 10)->text();
        juros = g->item(0, 11)->text();
        saldo = g->item(0, 12)->text();
        senha = comJanelas([&] { d.tecla(Qt::Key_F10); });
        EXPECT_TRUE(d.janela()->isVisible());
        d.tecla(Qt::Key_Escape);
    }});
    EXPECT_EQ(dias, QStringLiteral("10"));
    EXPECT_EQ(juros, QStringLiteral("1,00"));
    EXPECT_EQ(saldo, QStringLiteral("101,00"));
    EXPECT_EQ(senha, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_NE(texto_retorno, QStringLiteral("ok"));

    // Outside a sale F10 answers "ok" without the password.
    situacao_financeira_na_venda = false;
    messages().answers = {true};
    QStringList sem_senha;
    abre({[&](Driver& d) { sem_senha = comJanelas([&] { d.tecla(Qt::Key_F10); }); }});
    EXPECT_EQ(sem_senha, QStringList{});
    EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
}

// A click on the title of column `coluna`, as the mouse makes it.
void sitfClicaTitulo(QTableWidget* g, int coluna) {
    QHeaderView* h = g->horizontalHeader();
    const QPoint ponto(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2,
                       h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, ponto);
}

QStringList sitfColuna(const QTableWidget* g, int coluna) {
    QStringList t;
    for (int r = 0; r < g->rowCount(); ++r) {
        t << g->item(r, coluna)->text();
    }
    return t;
}

QString sitfRotulo(Driver& d, const char* nome) {
    return d.controle<QLabel>(QLatin1String(nome))->text();
}

TEST_F(SituacaoFinanceiraTest, CabecalhoTotaisEListasDoCliente) {
    empresa(
        "TAXA_JUROS_MENSAL = 3, DIAS_ATRAZO_TAXA_JUROS_MENSAL = 5, "
        "USA_SENHA_RESTRICAO_FINANCEIRA = '1'");
    executa(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (9010, 'CAMPINAS', 'SP', "
        "1058)");
    cliente(
        "FANTASIA = 'DEZ LTDA', FONE_01 = '(19)3232-1010', FAX = '(19)3232-1011', "
        "ENDERECO = 'RUA DAS FLORES', BAIRRO = 'CENTRO', CIDADE = 9010, "
        "CNPJ_CPF = '123.456.789-09', CLI_LIMITE_DEBITO_CREDIARIO = 2500, "
        "CLI_LIMITE_DEBITO_CHEQUE = 700, CLI_BLOQUEAR_VENDA_CREDIARIO = '2', "
        "CLI_MOTIVO_CLIENTE_BLOQUEADO = 'CHEQUES DEVOLVIDOS'");
    // Today is 10/03/2026, 3 % a month after 5 days of grace.
    // 1: not yet due, 50.00: no interest.
    titulo(1, 50, QDate(2026, 4, 10));
    // 2: 10 days late, never paid: 10 x 3.333 x 3 / 100 x 100.00 / 100 = 1.00.
    titulo(2, 100, QDate(2026, 2, 28));
    // 3: 200.00 with 50.00 paid on 05/03 (2.00 of interest): 5 days since, no grace:
    // 5 x 3.333 x 3 / 100 x 150.00 / 100 = 0.75.
    tituloPago(3, 200, 150, QDate(2026, 3, 1), QDate(2026, 3, 5));
    pagamento(3, 1, 50, 2, 0);
    // 4: 1,080.00 paid off on 05/02 with 1,070.00 and 10.00 of discount, due 01/02.
    tituloPago(4, 1080, 0, QDate(2026, 2, 1), QDate(2026, 2, 5));
    pagamento(4, 1, 1070, 0, 10);
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (9001, 'BANCO UM')");
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, VENCIMENTO, "
        "VALOR, CLIENTE, TITULAR, STATUS) VALUES "
        "(1, 9001, 9001, '000111', '2026-04-01', 1200, 10, 'TITULAR A', 'Pendente')");
    executa(
        "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, VENCIMENTO, "
        "VALOR, CLIENTE, TITULAR, STATUS) VALUES "
        "(1, 9002, 9001, '000112', '2026-03-20', 300.5, 10, 'TITULAR B', 'Pendente')");
    // Blocked for store credit: the question comes, "Sim" leaves the window open.
    analisa_limite_crediario = true;
    valor_venda_crediario = 10;
    messages().answers = {true};
    struct Lista {
        int tecla;
        QStringList parcelas;  // due date order
    };
    abre({[&](Driver& d) {
        for (const auto& [campo, texto] : std::vector<std::pair<const char*, QString>>{
                 {"edtnome", QStringLiteral("CLIENTE DEZ")},
                 {"edtfantasia", QStringLiteral("DEZ LTDA")},
                 {"edtfone_01", QStringLiteral("(19)3232-1010")},
                 {"edtfax", QStringLiteral("(19)3232-1011")},
                 {"edtendereco", QStringLiteral("RUA DAS FLORES CENTRO")},
                 {"edtcidade", QStringLiteral("CAMPINAS - SP")},
                 {"edtcnpj_cpf", QStringLiteral("123.456.789-09")}}) {
            EXPECT_EQ(d.texto(QLatin1String(campo)), texto) << campo;
        }
        auto* abas = d.controle<QTabWidget>(QStringLiteral("pgcprincipal"));
        EXPECT_EQ(abas->currentIndex(), 0);
        EXPECT_TRUE(abas->isTabVisible(2));  // blocked: the reason is there to read
        EXPECT_EQ(d.texto(QStringLiteral("memmotivo")), QStringLiteral("CHEQUES DEVOLVIDOS"));
        // Pending titles: 50.00 + 101.00 + 150.75; overdue 101.00 + 150.75; interest 1.75.
        // Every title 50 + 100 + 200 + 1,080; paid 50 + 1,070 with 2.00 of interest, 10.00 off.
        for (const auto& [rotulo, valor] : std::vector<std::pair<const char*, QString>>{
                 {"lbljuros", QStringLiteral("1,75")},
                 {"lbltaxa_juros", QStringLiteral("3,00")},
                 {"lbldata_calculo_juros", QStringLiteral("10/03/2026")},
                 {"lbltotal_titulos", QStringLiteral("1.430,00")},
                 {"lblvalor_pago", QStringLiteral("1.120,00")},
                 {"lbljuros_pago", QStringLiteral("2,00")},
                 {"lbldescontos", QStringLiteral("10,00")},
                 {"lblatraso", QStringLiteral("251,75")},
                 {"lblsaldo", QStringLiteral("301,75")},
                 {"lbllimite_crediario", QStringLiteral("2.500,00")},
                 {"lbllimite_cheque", QStringLiteral("700,00")},
                 {"lbltotal_cheques", QStringLiteral("1.500,50")}}) {
            EXPECT_EQ(sitfRotulo(d, rotulo), valor) << rotulo;
        }
        auto* g = d.controle<QTableWidget>(QStringLiteral("grdcontas_receber"));
        EXPECT_EQ(sitfColuna(g, 11), (QStringList{"1,00", "0,75", "0,00"}));
        // F8 the paid ones (purple), F9 all, F7 the pending ones again.
        for (const Lista& l : {Lista{Qt::Key_F8, {"4"}}, Lista{Qt::Key_F9, {"4", "2", "3", "1"}},
                               Lista{Qt::Key_F7, {"2", "3", "1"}}}) {
            SCOPED_TRACE(l.tecla);
            d.tecla(l.tecla);
            EXPECT_EQ(sitfColuna(g, 2), l.parcelas);
        }
        d.tecla(Qt::Key_F8);
        EXPECT_EQ(g->item(0, 0)->foreground().color(), QColor(128, 0, 128));
        EXPECT_EQ(g->item(0, 10)->text(), QStringLiteral("4"));  // paid 4 days after due
        EXPECT_EQ(g->item(0, 12)->text(), QStringLiteral("0,00"));
        // The totals of the whole record stay whatever the list.
        EXPECT_EQ(sitfRotulo(d, "lbltotal_titulos"), QStringLiteral("1.430,00"));
        d.clica(QStringLiteral("rbpendentes"));
        EXPECT_EQ(sitfColuna(g, 2), (QStringList{"2", "3", "1"}));
        EXPECT_EQ(g->item(0, 0)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(g->item(2, 0)->foreground().color(), QColor(Qt::black));
    }});
}

TEST_F(SituacaoFinanceiraTest, CliqueNoTituloDaColunaOrdenaAsGrades) {
    cliente("CLI_BLOQUEAR_VENDA_CHEQUE = '2'");
    titulo(1, 50, QDate(2026, 4, 10));
    titulo(2, 100, QDate(2026, 2, 28));
    titulo(3, 1200, QDate(2026, 3, 1));
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (9001, 'BANCO UM')");
    for (const char* v : {"(1, 9001, 9001, '9', '2026-04-01', 80, 10, 'ZECA', 'Pendente')",
                          "(1, 9002, 9001, '10', '2026-03-20', 1000, 10, 'ANA', 'Pendente')"}) {
        executa(
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, NUMERO_CHEQUE, "
            "VENCIMENTO, VALOR, CLIENTE, TITULAR, STATUS) VALUES " +
            std::string(v));
    }
    analisa_limite_cheque = true;
    messages().answers = {true};
    struct Caso {
        const char* titulo;
        int coluna;
        QStringList parcelas;  // top down after the click
        bool azul;
    };
    abre({[&](Driver& d) {
        auto* g = d.controle<QTableWidget>(QStringLiteral("grdcontas_receber"));
        EXPECT_EQ(sitfColuna(g, 2), (QStringList{"2", "3", "1"}));  // by due date at first
        // Values and dates by what they are, not by the text shown.
        for (const Caso& c :
             {Caso{"Valor", 5, {"1", "2", "3"}, true}, Caso{"Vencto", 4, {"2", "3", "1"}, true},
              Caso{"Dias Atraso", 10, {"2", "3", "1"}, false},
              Caso{"Saldo", 12, {"1", "2", "3"}, true}}) {
            SCOPED_TRACE(c.titulo);
            ASSERT_EQ(g->horizontalHeaderItem(c.coluna)->text(), QString::fromUtf8(c.titulo));
            sitfClicaTitulo(g, c.coluna);
            EXPECT_EQ(sitfColuna(g, 2), c.parcelas);
            EXPECT_EQ(g->horizontalHeaderItem(c.coluna)->foreground().color() == QColor(Qt::blue),
                      c.azul);
        }
        // Only the last sorted title is blue.
        EXPECT_NE(g->horizontalHeaderItem(4)->foreground().color(), QColor(Qt::blue));
        // The order chosen holds when another list is shown.
        sitfClicaTitulo(g, 5);
        d.tecla(Qt::Key_F9);
        EXPECT_EQ(sitfColuna(g, 2), (QStringList{"1", "2", "3"}));

        d.controle<QTabWidget>(QStringLiteral("pgcprincipal"))->setCurrentIndex(1);
        auto* ch = d.controle<QTableWidget>(QStringLiteral("grdcheques"));
        EXPECT_EQ(sitfColuna(ch, 1), (QStringList{"ANA", "ZECA"}));  // by due date
        sitfClicaTitulo(ch, 5);                                      // "Valor"
        EXPECT_EQ(sitfColuna(ch, 1), (QStringList{"ZECA", "ANA"}));
        sitfClicaTitulo(ch, 1);
        EXPECT_EQ(sitfColuna(ch, 1), (QStringList{"ANA", "ZECA"}));

        // The mouse over a list choice turns its caption blue.
        auto* pagos = d.controle<QRadioButton>(QStringLiteral("rbpagos"));
        QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(pagos, &entra);
        EXPECT_TRUE(pagos->styleSheet().contains(QStringLiteral("blue")));
        EXPECT_FALSE(d.controle<QRadioButton>(QStringLiteral("rbtodos"))
                         ->styleSheet()
                         .contains(QStringLiteral("blue")));
    }});
}

// The restriction lines by the customer's blocks and the days-late rule.
TEST_F(SituacaoFinanceiraTest, LinhasDeRestricaoPorCaso) {
    const QString bloqueio_crediario = QStringLiteral("          - Bloqueado na Venda Crediário");
    const QString bloqueio_cheque = QStringLiteral("          - Bloqueado na Venda com Cheque");
    const QString atraso = QStringLiteral("          - Possuí R$ 100,00 reais em Atraso");
    struct Caso {
        const char* nome;
        std::string cliente;
        bool crediario, cheque;
        int dias_titulo;  // the title is this many days late (0: none)
        QStringList linhas;
        bool motivo;  // the reason tab shows
    };
    const std::string livre =
        "CLI_BLOQUEAR_VENDA_CREDIARIO = '1', CLI_BLOQUEAR_VENDA_CHEQUE = '1', "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO = '1', CLI_QUANTIDADE_DIAS_ATRASO = 0";
    const Caso casos[] = {
        {"store credit blocked, asked",
         "CLI_BLOQUEAR_VENDA_CREDIARIO = '2'",
         true,
         false,
         0,
         {bloqueio_crediario},
         true},
        {"store credit blocked, not asked",
         "CLI_BLOQUEAR_VENDA_CREDIARIO = '2'",
         false,
         true,
         0,
         {},
         false},
        {"cheque blocked, asked",
         "CLI_BLOQUEAR_VENDA_CHEQUE = '2'",
         true,
         true,
         0,
         {bloqueio_cheque},
         true},
        {"both blocked",
         "CLI_BLOQUEAR_VENDA_CREDIARIO = '2', CLI_BLOQUEAR_VENDA_CHEQUE = '2'",
         true,
         true,
         0,
         {bloqueio_crediario, bloqueio_cheque},
         true},
        // Rate 0: no interest, so no overdue line outside the days-late rule.
        {"late without interest", "CLI_QUANTIDADE_DIAS_ATRASO = 0", true, true, 10, {}, false},
        {"days-late rule, beyond",
         "CLI_BLOQUEAR_VENDA_DIAS_ATRASO = '2', "
         "CLI_QUANTIDADE_DIAS_ATRASO = 5",
         false,
         false,
         6,
         {atraso},
         false},
        {"days-late rule, at the limit",
         "CLI_BLOQUEAR_VENDA_DIAS_ATRASO = '2', "
         "CLI_QUANTIDADE_DIAS_ATRASO = 5",
         false,
         false,
         5,
         {},
         false},
    };
    int parcela = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_RECEBER WHERE CLIENTE = 10");
        cliente(livre);
        cliente(c.cliente);
        if (c.dias_titulo > 0) {
            titulo(++parcela, 100, kSitfHoje.addDays(-c.dias_titulo));
        }
        analisa_limite_crediario = c.crediario;
        analisa_limite_cheque = c.cheque;
        messages().answers = {true};
        bool motivo = false;
        abre({[&](Driver& d) {
            motivo = d.controle<QTabWidget>(QStringLiteral("pgcprincipal"))->isTabVisible(2);
        }});
        const QStringList m = mensagens();
        if (c.linhas.isEmpty()) {
            EXPECT_EQ(m, QStringList{});
            EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
            continue;
        }
        ASSERT_EQ(m.size(), 1);
        const QString linha(70, QLatin1Char('='));
        EXPECT_TRUE(m[0].contains(linha + QStringLiteral("\r") + c.linhas.join(QLatin1Char('\r')) +
                                  QStringLiteral("\r") + linha))
            << m[0].toStdString();
        EXPECT_EQ(motivo, c.motivo);
    }
}

// A receivables window that only chooses a customer asks as a sale with store credit and cheques
// (0.01 of each, all three switches), and takes the customer only on "ok"; the switches are off
// again afterwards.
TEST_F(SituacaoFinanceiraTest, JanelaQueEscolheClientePergunta) {
    empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    struct Caso {
        const char* nome;
        std::string cliente;
        const char* senha;  // USA_SENHA_RESTRICAO_FINANCEIRA
        bool liberado;
        int perguntas;
    };
    const Caso casos[] = {
        {"nothing against", "CLI_BLOQUEAR_VENDA_CHEQUE = '1'", "2", true, 0},
        {"cheque blocked, \"Não\" without the password", "CLI_BLOQUEAR_VENDA_CHEQUE = '2'", "1",
         true, 1},
        {"cheque blocked, \"Não\" with the password", "CLI_BLOQUEAR_VENDA_CHEQUE = '2'", "2", false,
         1},
        // The store-credit limit is weighed with 0.01: a debt at the limit is over it.
        {"store credit at its limit",
         "CLI_BLOQUEAR_VENDA_CHEQUE = '1', "
         "CLI_LIMITE_DEBITO_CREDIARIO = 500",
         "2", false, 1},
    };
    titulo(1, 500, kSitfHoje.addDays(30));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cliente(c.cliente);
        empresa(std::string("USA_SENHA_RESTRICAO_FINANCEIRA = '") + c.senha + "'");
        messages().answers = {false};
        bool liberado = !c.liberado;
        comJanelas([&] { liberado = situacao_financeira_liberada(10, nullptr); });
        EXPECT_EQ(liberado, c.liberado);
        EXPECT_EQ(mensagens().size(), c.perguntas);
        EXPECT_FALSE(analisa_limite_crediario || analisa_limite_cheque ||
                     situacao_financeira_na_venda);
    }
}

}  // namespace situacao_financeira
}  // namespace zx::test
