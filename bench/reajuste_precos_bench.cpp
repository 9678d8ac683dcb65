// The two bulk changes writing 1,000 products through their windows, each product in its own
// transaction with its audit row (and, for the markup, its row hash checked and written):
// the price change of a sales price table (one price for all) and the markup change of a product
// line (target: 300 products a second each, embedded). The database is the tests' (current-schema
// template, company 1); 5 runs of each, every run writing new values.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zx;

namespace {

// Used for the seeding and for both checks in grava: the filter must list this many products and
// the database must hold this many with the new value.
constexpr int kProdutos = 1000;
constexpr int kRodadas = 5;

void prepara_produtos(bench::AmbienteJanela& amb) {
    amb.executa(
        "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, "
        "'FERRAMENTAS')");
    amb.executa(
        "INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO) VALUES (1, 1, "
        "CURRENT_DATE, 'VAREJO')");
    // Both statements are prepared once and share this transaction; the loop changes just their
    // parameters, and a single commit stores the products and their price items together.
    auto& tx = amb.banco().defaultTransaction();
    tx.startIfNone();
    db::Statement p(
        amb.banco(),
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO, "
        "PRECO_CUSTO, PRECO_VENDA, MARKUP, LINHA_PRODUTO) VALUES (1, :C, :D, 'UN', '1', "
        "4, 10, 30, 1)",
        &tx);
    db::Statement i(amb.banco(),
                    "INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                    "PRECO_VENDA) VALUES (1, 1, 0, :C, 10)",
                    &tx);
    for (int c = 1; c <= kProdutos; ++c) {
        p.param("C") = c;
        p.param("D") = QStringLiteral("PRODUTO %1").arg(c, 5, 10, QLatin1Char('0'));
        // The product goes in before the price item that refers to it.
        p.execute();
        i.param("C") = c;
        i.execute();
    }
    tx.commit();
}

// setText clears the modified mark of a QLineEdit, so it is set again afterwards to make the text
// look typed. The name must be that of a line edit in the window, as the pointer is used
// unchecked.
void poe(QDialog* j, const char* nome, const QString& texto) {
    auto* e = j->findChild<QLineEdit*>(QString::fromLatin1(nome));
    e->setText(texto);
    e->setModified(true);
}

// Filters, then times "Gravar" alone; the products written a second.
double grava(const QString& tela, const char* codigo, const char* regra, const char* valor,
             int rodada, const char* conferencia, bench::AmbienteJanela& amb) {
    auto j = criaTela(tela);
    j->show();
    QApplication::processEvents();
    j->findChild<QRadioButton*>(QString::fromLatin1(regra))->click();
    poe(j.get(), codigo, QStringLiteral("1"));
    // Run 0 writes 10, run 4 writes 14. The query in conferencia must look for the same number, so
    // main builds it from 10 + r.
    poe(j.get(), valor, QString::number(10 + rodada));
    j->findChild<QPushButton*>(QStringLiteral("btnfiltrar"))->click();
    const int linhas = j->findChild<QTableView*>(QStringLiteral("dbproduto"))->model()->rowCount();
    // A filter that lists another number ends the program before anything is saved, as the rate
    // below assumes kProdutos written products.
    if (linhas != kProdutos) {
        std::fprintf(stderr, "%s listed %d products\n", qPrintable(tela), linhas);
        std::exit(1);
    }
    // Two replies, in this order, for the questions asked from the save onwards; set here so that
    // they are fresh for each call.
    test::messages().answers = {true, false};
    const double p = bench::Parede();
    j->findChild<QPushButton*>(QStringLiteral("btngravar"))->click();
    const double s = bench::Parede() - p;
    j->reject();
    // Counts in the database itself, after the window has closed, rather than relying on what the
    // window shows.
    db::Statement st(amb.banco(), conferencia);
    st.execute();
    st.next();
    if (st.field(0).asInteger() != kProdutos) {
        std::fprintf(stderr, "%s wrote %d products\n", qPrintable(tela), st.field(0).asInteger());
        std::exit(1);
    }
    // Products a second: 1,000 written in 2.5 s give 400.
    return kProdutos / s;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    prepara_produtos(amb);
    // Comes before the first grava, which has criaTela make the windows by name.
    registra_telas_cadastros();
    std::vector<double> tabela, markup;
    for (int r = 0; r < kRodadas; ++r) {
        // The query is a temporary string, and c_str() stays valid until this whole statement
        // ends, thus throughout grava. Do not keep the pointer beyond the call.
        tabela.push_back(
            grava(QStringLiteral("frmmov_alteracao_preco_tabela_produto"),
                  "edttabela_preco_produto", "rgopcao_reajuste2", "edtpreco_venda", r,
                  ("SELECT COUNT(*) FROM MOV_IT_TABELA_PRECO_VENDA WHERE PRECO_VENDA = " +
                   std::to_string(10 + r))
                      .c_str(),
                  amb));
        // Products are seeded with markup 30 and the runs write 10 to 14, so neither the seed nor
        // an earlier run can satisfy this count.
        markup.push_back(grava(
            QStringLiteral("frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha"),
            "edtlinha_produto", "rgopcao_filtro0", "edtmarkup", r,
            ("SELECT COUNT(*) FROM CAD_PRODUTO WHERE MARKUP = " + std::to_string(10 + r)).c_str(),
            amb));
    }
    amb.encerra();
    // The target is only printed: a slower rate still returns 0, while a wrong count has already
    // ended the program with 1 inside grava.
    std::printf("Price table change, %d items (products/s, target >= 300): %s\n", kProdutos,
                bench::Texto(tabela, "%.0f").c_str());
    std::printf("Markup change, %d products (products/s, target >= 300): %s\n", kProdutos,
                bench::Texto(markup, "%.0f").c_str());
    return 0;
}
