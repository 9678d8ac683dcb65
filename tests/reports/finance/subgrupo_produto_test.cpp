// The product subgroups under their groups through the window: the groups and subgroups are
// written here, and each group's lines and count, the summary's count and the title are worked
// out from them and compared with the printout read back from the PDF of the preview.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QCheckBox>
#include <QRegularExpression>

#include <map>
#include <string>

namespace zx::test {
namespace subgrupo_produto_teste {

// Checks the subgroup listing by working out its contents from kGrupos and kSubgrupos, the same
// constants SetUp writes to the database. For each choice of active and inactive the first test
// derives the lines, the groups and the counts, then looks for them in the printed text. The other
// tests narrow the list to one group and follow the group field's keys to its lookup and
// registration windows. A row added to the constants reaches both the database and most
// expectations, but the group codes and names typed into the last two tests stay fixed.
const QString kTela = QStringLiteral("frmrel_subgrupo_produto");

// A row to insert and, at the same time, a line to expect in the printout.
struct Subgrupo {
    int grupo;
    int codigo;
    const char* descricao;
    const char* inativo;  // "1" active, "2" inactive
};

// Group 9 has no row of its own.
const std::map<int, const char*> kGrupos = {{1, "FERRAGENS"}, {2, "ELETRICOS"}};
// Active rows per group are 2, 1 and 1, inactive ones 1, 1 and 0, so group 9 drops out of the
// inactive list altogether.
const Subgrupo kSubgrupos[] = {
    {1, 10, "PREGOS", "1"}, {1, 11, "PARAFUSOS", "1"}, {1, 12, "ARRUELAS", "2"},
    {2, 20, "FIOS", "1"},   {2, 21, "LAMPADAS", "2"},  {9, 90, "SEM GRUPO", "1"},
};

class SubgrupoProdutoTest : public RelatorioFinanceiroTest {
protected:
    // After a failure or skip in the base nothing is written and no window is opened. The window
    // comes after the rows it will list.
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("DELETE FROM CAD_SUBGRUPO_PRODUTO");
        executa("DELETE FROM CAD_GRUPO_PRODUTO");
        for (const auto& [codigo, descricao] : kGrupos) {
            executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                    std::to_string(codigo) + ", '" + descricao + "')");
        }
        for (const Subgrupo& s : kSubgrupos) {
            subgrupo(1, s);
        }
        // Shares code 10 and group 1 with PREGOS but belongs to company 2; it must neither print
        // nor raise group 1's count.
        subgrupo(2, {1, 10, "DE OUTRA EMPRESA", "1"});
        janela = criaTela(kTela);
        d = std::make_unique<Driver>(janela.get());
    }
    // The driver goes before the window it points to, and both before the base. They are null if
    // SetUp stopped early, and reset accepts that.
    void TearDown() override {
        d.reset();
        janela.reset();
        RelatorioFinanceiroTest::TearDown();
    }
    // The company is passed apart from the row, because kSubgrupos describes company 1 and has no
    // field for it.
    void subgrupo(int empresa, const Subgrupo& s) {
        db::Statement st(banco(),
                         "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
                         "GRUPO_PRODUTO, INATIVO) "
                         "VALUES (:E, :C, :D, :G, :I)");
        st.param("E") = empresa;
        st.param("C") = s.codigo;
        st.param("D") = QString::fromLatin1(s.descricao);
        st.param("G") = s.grupo;
        st.param("I") = QString::fromLatin1(s.inativo);
        st.execute();
    }
    // Sets the state outright instead of clicking, so a case gets its choices whatever the case
    // before left ticked.
    void marca(const char* nome, bool marcado) {
        d->controle<QCheckBox>(QString::fromLatin1(nome))->setChecked(marcado);
    }
    std::unique_ptr<QDialog> janela;
    std::unique_ptr<Driver> d;
};

// Each group prints its code and description over its subgroups and its own count under them;
// a group with no row prints with an empty description. The summary counts every subgroup.
TEST_F(SubgrupoProdutoTest, EachGroupCountsItsSubgroupsAndTheSummaryAll) {
    struct Caso {
        bool ativos, inativos;
        const char* titulo;
        const char* inativo;  // the only INATIVO listed; nullptr: every subgroup
    };
    // Ticking both boxes and ticking neither come to the same: every subgroup under the title with
    // no ending.
    const Caso casos[] = {
        {true, false, "Relatório do SubGrupo dos Produtos Ativos", "1"},
        {false, true, "Relatório do SubGrupo dos Produtos Inativos", "2"},
        {true, true, "Relatório do SubGrupo dos Produtos", nullptr},
        {false, false, "Relatório do SubGrupo dos Produtos", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        marca("cblistar_subgrupo_ativo", c.ativos);
        marca("cblistar_subgrupo_inativo", c.inativos);
        const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa({QString::fromUtf8(c.titulo)}, true)));
        // The plain title is the beginning of the other two, so the endings are checked by
        // themselves: each must be there in its own case and missing in the other three.
        EXPECT_EQ(texto.contains(QStringLiteral("Produtos Ativos")),
                  c.inativo && *c.inativo == '1');
        EXPECT_EQ(texto.contains(QStringLiteral("Produtos Inativos")),
                  c.inativo && *c.inativo == '2');
        // Holds just the groups with a listed subgroup, as ++ creates an entry at 0 on first use.
        // Active gives {1: 2, 2: 1, 9: 1} and a total of 4.
        std::map<int, int> porGrupo;
        int total = 0;
        for (const Subgrupo& s : kSubgrupos) {
            // std::string makes this a comparison of contents; two const char* would compare
            // addresses.
            const bool listado = !c.inativo || std::string(s.inativo) == c.inativo;
            // Works both ways: a listed subgroup must be found and an unlisted one must not.
            EXPECT_EQ(texto.contains(linha_impressa(
                          {QString::number(s.codigo), QString::fromLatin1(s.descricao)}, true)),
                      listado)
                << s.descricao;
            if (listado) {
                ++porGrupo[s.grupo];
                ++total;
            }
        }
        // A header per group, its footer with its count; the last count is the summary's.
        QString esperado;
        for (const auto& [grupo, n] : porGrupo) {
            const auto g = kGrupos.find(grupo);
            // Group 9 is expected as its code alone on a line, so any description printed beside
            // it fails; group 1 becomes "1", blanks, "FERRAGENS". MultilineOption lets ^ and $
            // match at each line instead of at the ends of the whole text.
            const QString cabecalho =
                g == kGrupos.end()
                    ? QStringLiteral("^\\s*%1\\s*$").arg(grupo)
                    : QStringLiteral("^\\s*%1\\s+%2\\s*$").arg(grupo).arg(QLatin1String(g->second));
            EXPECT_TRUE(
                texto.contains(QRegularExpression(cabecalho, QRegularExpression::MultilineOption)))
                << grupo << "\n"
                << texto.toStdString();
            EXPECT_TRUE(
                texto.contains(linha_impressa({QStringLiteral("%1 SubGrupos").arg(n)}, true)));
        }
        // Collects the counts in printed order. Active subgroups have three group counts and the
        // summary's 4.
        const QRegularExpression contagem(QStringLiteral("^\\s*(\\d+) SubGrupos\\s*$"),
                                          QRegularExpression::MultilineOption);
        QStringList contagens;
        for (auto it = contagem.globalMatch(texto); it.hasNext();) {
            contagens << it.next().captured(1);
        }
        // One count per group plus the summary. A group printed without need would add one and
        // fail here, and the assertion also keeps last() from running on an empty list.
        ASSERT_EQ(contagens.size(), static_cast<qsizetype>(porGrupo.size() + 1))
            << texto.toStdString();
        EXPECT_EQ(contagens.last(), QString::number(total));
        EXPECT_FALSE(texto.contains(QStringLiteral("DE OUTRA EMPRESA")));
        EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L")));
    }
}

// One group filtered: one header, one footer, whose count is the summary's.
TEST_F(SubgrupoProdutoTest, OneGroupFilteredPrintsOneGroup) {
    d->clica(QStringLiteral("cbfiltrar_grupo"));
    EXPECT_EQ(d->focado(), QStringLiteral("edtgrupo_produto"));
    d->digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("1"));
    d->tecla(Qt::Key_Return);
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("FERRAGENS"));
    // Counts the active rows of group 1, as the window starts with active subgroups listed: 10 and
    // 11 give 2, and 12 is left out.
    int n = 0;
    for (const Subgrupo& s : kSubgrupos) {
        n += s.grupo == 1 && std::string(s.inativo) == "1";
    }
    const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_impressa(
        {QStringLiteral("Grupo Produto ==>"), QStringLiteral("1"), QStringLiteral("- FERRAGENS")},
        true)))
        << texto.toStdString();
    const QRegularExpression contagem(QStringLiteral("^\\s*(\\d+) SubGrupos\\s*$"),
                                      QRegularExpression::MultilineOption);
    QStringList contagens;
    for (auto it = contagem.globalMatch(texto); it.hasNext();) {
        contagens << it.next().captured(1);
    }
    // The group's footer and the summary both say 2; a third count would mean another group was
    // printed.
    EXPECT_EQ(contagens, (QStringList{QString::number(n), QString::number(n)}));
    // The filter line names the group too, but with other text before the code and a dash before
    // the name, so this pattern counts the header alone.
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("^\\s*1\\s+FERRAGENS\\s*$"),
                                             QRegularExpression::MultilineOption)),
              1);
    EXPECT_FALSE(texto.contains(QStringLiteral("ELETRICOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM GRUPO")));

    // A group of no row stops "Filtrar" with the field's message.
    d->digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("9"));
    // Subgroup 90 does belong to group 9, so the refusal comes from the group having no row, not
    // from an empty listing.
    EXPECT_TRUE(comJanelas([&] { d->clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar...")});
}

// F4 opens the groups' lookup, whose answer fills the code and description; F3 the groups'
// registration.
TEST_F(SubgrupoProdutoTest, TheGroupIsLookedUpAndRegistered) {
    // Ticking the box puts the focus on the code field, which is where F4 is then pressed.
    d->clica(QStringLiteral("cbfiltrar_grupo"));
    {
        // Replaces the lookup window and answers with group 2. The block ends its life before the
        // fields are read and the registration is replaced.
        TelaSubstituta consulta(QStringLiteral("frmcons_grupo_produto"), 2);
        d->tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d->texto(QStringLiteral("edtgrupo_produto")), QStringLiteral("2"));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("ELETRICOS"));
    TelaSubstituta cadastro(QStringLiteral("frmcad_grupo_produto"));
    // The focus is put back on the code field so that F3 is pressed there.
    d->foca(QStringLiteral("edtgrupo_produto"));
    d->tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    // After the registration closes, the current title is the report's again; the blank at its end
    // is part of the expected text.
    EXPECT_EQ(zx::titulo_tela_atual, QStringLiteral("Relatório do SubGrupo dos Produtos "));
}

}  // namespace subgrupo_produto_teste
}  // namespace zx::test
