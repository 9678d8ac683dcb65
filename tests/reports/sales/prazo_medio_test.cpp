// The average term of purchases and sales: the titles of a period spread over twelve ranges of
// days, their shares and the value-weighted average term of each side, in the grid, its fields
// and the PDF saved from the preview.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"
#include "relatorio_vendas_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDialog>
#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace zx {
namespace prazo_medio_teste {

using test::Driver;
using test::reais;

// The ranges as the window names them, top down.
const QStringList kPrazos = {
    QStringLiteral(" A Vista"),       QStringLiteral(" 01 à  30 Dias"), QStringLiteral(" 31 à  60 Dias"),
    QStringLiteral(" 61 à  90 Dias"), QStringLiteral(" 91 à 120 Dias"), QStringLiteral("121 à 150 Dias"),
    QStringLiteral("151 à 180 Dias"), QStringLiteral("181 à 210 Dias"), QStringLiteral("211 à 240 Dias"),
    QStringLiteral("241 à 270 Dias"), QStringLiteral("271 à 300 Dias"), QStringLiteral(" Mais de 300 Dias"),
};

enum class Lado { Compra, Venda };

// A title written by the test: issued on `emissao` (January 2024 unless said), due `dias` later,
// of document `documento`; a sale's cash and down-payment flags; the range it should fall in
// (0: not counted at all).
struct TituloPrazo {
    Lado lado;
    const char* documento;
    int dias;
    double valor;
    const char* a_vista = "1";
    const char* entrada = "1";
    int faixa = 0;
    QDate emissao = QDate(2024, 1, 10);
};

// What a side sums: each range's value, the side's value and its value weighted by days (a cash
// title of either side weighs one day).
struct Soma {
    std::array<double, 12> faixa{};
    double valor = 0;
    double ponderado = 0;
    double media() const { return valor == 0 ? 0 : ponderado / valor; }
    double participacao(int i) const { return valor == 0 ? 0 : std::round(faixa[i] * 100 / valor * 100) / 100; }
};


struct Caso {
    const char* nome;
    std::vector<TituloPrazo> titulos;
};

const Caso kCasos[] = {
    {"purchases and sales over the ranges",
     {
         {Lado::Compra, "NF", 30, 1000, "1", "1", 2},  // 10/01 to 09/02
         {Lado::Compra, "NF", 31, 500, "1", "1", 3},   // 10/01 to 10/02
         {Lado::Compra, "NF", 0, 1000, "1", "1", 1},   // cash, one day
         {Lado::Compra, "NF", -3, 200, "1", "1", 1},   // due before issue: still cash
         {Lado::Compra, "NF", 301, 150, "1", "1", 12},
         {Lado::Compra, "NF", 150, 250, "1", "1", 6},
         {Lado::Compra, "DS", 60, 700},                // not a purchase invoice
         {Lado::Compra, "NF", 30, 900, "1", "1", 0, QDate(2024, 2, 1)},  // outside the period
         {Lado::Venda, "CF", 0, 300, "2", "1", 1},
         {Lado::Venda, "NF", 30, 200, "1", "2", 1},    // down payment, whatever its term
         {Lado::Venda, "NF", 0, 80, "2", "2", 1},      // both flags: once
         {Lado::Venda, "NF", 0, 100, "1", "1", 2},     // credit due on its issue: 0 days
         {Lado::Venda, "CF", 45, 400, "1", "1", 3},
         {Lado::Venda, "NF", -5, 50, "1", "1", 12},    // due before issue: lowers the average
         {Lado::Venda, "CF", 400, 120, "1", "1", 12},
         {Lado::Venda, "NF", 300, 60, "1", "1", 11},
         {Lado::Venda, "RT", 30, 999},                 // a revenue entry's title is no sale
     }},
    {"1.000,00 at 30 days and 1.000,00 cash",
     {{Lado::Compra, "NF", 30, 1000, "1", "1", 2}, {Lado::Compra, "NF", 0, 1000, "1", "1", 1}}},
    {"no purchases", {{Lado::Venda, "NF", 61, 300, "1", "1", 4}, {Lado::Venda, "CF", 0, 100, "2", "1", 1}}},
    {"nothing at all", {}},
};

class PrazoMedioTest : public test::RelatorioVendasTest {
protected:
    void grava(const TituloPrazo& t, int numero) {
        const bool compra = t.lado == Lado::Compra;
        db::Statement st(banco(), compra ? "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
                                           "PARCELA, EMISSAO, VENCIMENTO, VALOR) "
                                           "VALUES (1, :D, 20, :N, '1', 1, :E, :V, :VALOR)"
                                         : "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                                           "NUMERO_DOCUMENTO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, A_VISTA, ENTRADA) "
                                           "VALUES (1, :D, :D, 10, :N, :N, '1', 1, :E, :V, :VALOR, :AV, :EN)");
        st.param("D") = t.documento;
        st.param("N") = numero;
        st.param("E") = t.emissao;
        st.param("V") = t.emissao.addDays(t.dias);
        st.param("VALOR") = t.valor;
        if (!compra) {
            st.param("AV") = t.a_vista;
            st.param("EN") = t.entrada;
        }
        st.execute();
    }
};

// The sums the window should show, from the titles the case wrote.
void soma(const std::vector<TituloPrazo>& titulos, Soma& compras, Soma& vendas) {
    for (const TituloPrazo& t : titulos) {
        if (t.faixa == 0) {
            continue;
        }
        Soma& s = t.lado == Lado::Compra ? compras : vendas;
        const bool vista = t.lado == Lado::Compra ? t.dias <= 0 : (*t.a_vista == '2' || *t.entrada == '2');
        s.faixa[t.faixa - 1] += t.valor;
        s.valor += t.valor;
        s.ponderado += vista ? t.valor : t.dias * t.valor;
    }
}

TEST_F(PrazoMedioTest, TitlesSpreadOverTheTwelveRangesWithTheirAverageTerms) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        int numero = 0;
        for (const TituloPrazo& t : c.titulos) {
            grava(t, ++numero);
        }
        Soma compras, vendas;
        soma(c.titulos, compras, vendas);

        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_prazo_medio_compra_venda"));
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório do Prazo Médio das Compras e Vendas"));
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2024"));
        EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_TRUE(test::mensagens().isEmpty());
        // Always twelve rows, whatever was found; the grid takes the focus.
        auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
        EXPECT_EQ(j->focusWidget(), grade);
        EXPECT_EQ(test::textosColuna(grade, 0), kPrazos);
        const QStringList totalCompras = test::textosColuna(grade, 1), partCompras = test::textosColuna(grade, 2),
                          totalVendas = test::textosColuna(grade, 3), partVendas = test::textosColuna(grade, 4);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(kPrazos[i].toStdString());
            EXPECT_EQ(totalCompras.value(i), reais(compras.faixa[i]));
            EXPECT_EQ(partCompras.value(i), reais(compras.participacao(i)));
            EXPECT_EQ(totalVendas.value(i), reais(vendas.faixa[i]));
            EXPECT_EQ(partVendas.value(i), reais(vendas.participacao(i)));
        }
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_compra")), reais(compras.valor));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_venda")), reais(vendas.valor));
        EXPECT_EQ(d.texto(QStringLiteral("edtprazo_medio_compra")), reais(compras.media()));
        EXPECT_EQ(d.texto(QStringLiteral("edtprazo_medio_venda")), reais(vendas.media()));

        // Printed: the twelve lines, the four sums and the two averages as the window shows them.
        const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório do Prazo Médio das Compras e Vendas")));
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data ==>\\s+01/01/2024 à 31/01/2024"))));
        const auto numero_ = [](double v) { return QRegularExpression::escape(reais(v)); };
        double somas[4] = {};
        for (int i = 0; i < 12; ++i) {
            QStringList partes = kPrazos[i].split(u' ', Qt::SkipEmptyParts);
            for (QString& parte : partes) {
                parte = QRegularExpression::escape(parte);
            }
            const QString rotulo = partes.join(QStringLiteral("\\s+"));
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\n\\s*%1\\s+%2\\s+%3\\s+%4\\s+%5\\s*\\n")
                                                              .arg(rotulo, numero_(compras.faixa[i]),
                                                                   numero_(compras.participacao(i)),
                                                                   numero_(vendas.faixa[i]),
                                                                   numero_(vendas.participacao(i))))))
                << kPrazos[i].toStdString() << "\n" << texto.toStdString();
            somas[0] += compras.faixa[i];
            somas[1] += compras.participacao(i);
            somas[2] += vendas.faixa[i];
            somas[3] += vendas.participacao(i);
        }
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+%1\\s+%2\\s+%3\\s+%4\\s*\\n")
                .arg(numero_(somas[0]), numero_(somas[1]), numero_(somas[2]), numero_(somas[3])))))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("P\\.R\\.A\\.Z\\.O\\.\\s+M\\.É\\.D\\.I\\.O\\.\\s+==>\\s+%1\\s+%2\\s*\\n")
                .arg(numero_(compras.media()), numero_(vendas.media())))))
            << texto.toStdString();
    }
}

TEST_F(PrazoMedioTest, CashWeighsOneDayAndCreditItsOwnDays) {
    // Purchases of 1.000,00 at 30 days and 1.000,00 cash: (30 x 1.000 + 1 x 1.000) / 2.000. Sales:
    // a credit title due on its issue weighs nothing, one due 10 days before weighs -10 days.
    grava({Lado::Compra, "NF", 30, 1000}, 1);
    grava({Lado::Compra, "NF", 0, 1000}, 2);
    grava({Lado::Venda, "NF", 0, 100}, 3);
    grava({Lado::Venda, "NF", -10, 100}, 4);
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_prazo_medio_compra_venda"));
    Driver d(j.get());
    // Before any "Filtrar" there is nothing to print.
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }).isEmpty());
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("10/01/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("10/01/2024"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtprazo_medio_compra")), QStringLiteral("15,50"));
    EXPECT_EQ(d.texto(QStringLiteral("edtprazo_medio_venda")), QStringLiteral("-5,00"));
    EXPECT_EQ(d.texto(QStringLiteral("edttotal_venda")), QStringLiteral("200,00"));
    // "Limpar" empties the result, the dates and the four fields.
    d.clica(QStringLiteral("btnlimpar"));
    for (const char* campo : {"edtdata_inicial", "edtdata_final", "edttotal_compra", "edttotal_venda",
                              "edtprazo_medio_compra", "edtprazo_medio_venda"}) {
        EXPECT_EQ(d.texto(QString::fromLatin1(campo)), QString()) << campo;
    }
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbtemp"))->model(), nullptr);
}

TEST_F(PrazoMedioTest, BothDatesAreRequired) {
    std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_prazo_medio_compra_venda"));
    Driver d(j.get());
    struct CasoData {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* foco;
    };
    const CasoData casos[] = {
        {"", "31/01/2024", "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"01/01/2024", "32/01/2024", "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
    };
    for (const CasoData& c : casos) {
        SCOPED_TRACE(c.mensagem);
        d.clica(QStringLiteral("btnlimpar"));
        if (*c.inicial) {
            d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(c.inicial));
        }
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(c.final_));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
    }
}

}  // namespace prazo_medio_teste
}  // namespace zx
