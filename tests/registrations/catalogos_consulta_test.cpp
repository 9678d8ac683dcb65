// The lookup family over every paging member: seed, typed search, packets both ways, the
// inactive filter, an empty choice, "Novo" and a search text holding quotes and percent signs.

#include "app/sessao.h"
#include "platform/db/statement.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/consultas/consultas.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/ucons_modelo_veiculo.h"
#include "stock/acerto_cadastro.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::codigoAtual;
using test::Driver;
using test::linhasGrade;

class ConsultaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        registra_telas_ordem_servico();
        // The product lookup starts in the user's description mode.
        db::Statement filtro(banco(),
                             "UPDATE CAD_USUARIO_SISTEMA SET FILTRO_CONS_PRODUTO = 'Descrição'");
        filtro.execute();
        carrega_dados_sessao();
        // The person lookup lists the customers.
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
        // The installation's own rows (the first company's department) would mix with the cases'.
        // A table another one names (a SPED indicator an NF-e code links to) empties once the
        // other has: a refused deletion is tried again in the next pass.
        // The company's freight settings name CT-e value types.
        executa("UPDATE CAD_EMPRESA SET TIPO_VALOR_PADRAO = NULL, TIPO_VALOR_EXCEDENTE = NULL, "
                "TIPO_VALOR_AD_VALOREM = NULL, TIPO_VALOR_ADICIONAL = NULL, TIPO_VALOR_PERC_ADICIONAL = NULL, "
                "TIPO_VALOR_COLETA = NULL, TIPO_VALOR_REENTREGA = NULL");
        std::vector<const catalogos::Membro*> cheios = paginados();
        for (int passe = 0; passe < 3 && !cheios.empty(); ++passe) {
            std::vector<const catalogos::Membro*> restam;
            for (const auto* m : cheios) {
                try {
                    executa("DELETE FROM " + std::string(m->consulta.tabela));
                } catch (const std::exception&) {
                    restam.push_back(m);
                }
            }
            cheios = restam;
        }
        ASSERT_TRUE(cheios.empty()) << cheios.front()->consulta.tabela;
    }
    // The paging members (the in-memory genre lookup has tests of its own).
    static std::vector<const catalogos::Membro*> paginados() {
        std::vector<const catalogos::Membro*> l;
        // The lookups of the registrations still to be checked for the fiscal files.
        static const std::vector<catalogos::Membro> acerto{estoque::membro_consulta_produto_acerto(),
                                                           estoque::membro_consulta_pessoa_acerto()};
        // The lookups other subsystems declare without a window of their own.
        static const std::vector<catalogos::Membro> outras = [] {
            catalogos::Membro modelo;
            modelo.consulta = ordem_servico::declaracao_consulta_modelo_veiculo();
            return std::vector<catalogos::Membro>{modelo};
        }();
        for (const auto* lista : {&test::membrosTabela(), &consultas::membros(), &acerto, &outras}) {
            for (const auto& m : *lista) {
                // The company lookup reads the session's own company row, which no case may
                // delete: it has tests of its own.
                // The product structure's lookup shows paths and never reads backwards: it
                // too has tests of its own.
                // The NCM lookup searches descriptions containing the text: it too.
                // The promotion lookup opens on the newest promotions whatever was typed: it too.
                // The product-set lookup opens on every set by code whatever was typed: it too.
                if (!m.consulta.em_memoria && std::string(m.consulta.tabela) != "CAD_EMPRESA" &&
                    std::string(m.consulta.tabela) != "CAD_ESTRUTURA_PRODUTO" &&
                    std::string(m.consulta.tabela) != "CAD_CLASSIFICACAO_FISCAL" &&
                    std::string(m.consulta.tabela) != "MOV_PROMOCAO" &&
                    std::string(m.consulta.tabela) != "CAD_CONJUNTO_PRODUTO") {
                    l.push_back(&m);
                }
            }
        }
        return l;
    }
    // The rows an earlier member over the same table left (the products, the persons).
    // The drivers name their carriers: they go before the persons.
    void limpa(const catalogos::Membro& m) {
        if (std::string(m.consulta.tabela) == "CAD_PESSOA") {
            executa("DELETE FROM CAD_CONDUTOR_VEICULO");
        }
        executa("DELETE FROM " + std::string(m.consulta.tabela));
    }
    static QString caixaPrimeira(const catalogos::Membro& m) {
        return m.consulta.modos.empty() ? QStringLiteral("cbdescricao") : QString::fromLatin1(m.consulta.modos[0].caixa);
    }
    static QString codigo(const catalogos::Membro& m, int n) {
        // Two-character codes (the IPI, PIS and COFINS situations) in two digits.
        const int largura = m.consulta.tamanho_prompt_codigo == 2 ? 2 : 3;
        return m.consulta.chave_texto ? QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')) : QString::number(n);
    }
    static QString descricao(int n) {
        return QStringLiteral("A%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    // Rows 1..n: code n, description "Ann".
    void semeia(const catalogos::Membro& m, int n) {
        for (int i = 1; i <= n; ++i) {
            insere(m, codigo(m, i), descricao(i));
        }
    }
    std::unique_ptr<QDialog> abreConsulta(const catalogos::Membro& m, const QString& semente = {}) {
        texto_retorno = semente;
        descricao_produto_pesquisa = semente;  // the product lookup's description seed
        codigo_retorno = m.consulta.nada_escolhido;
        auto j = abre(m.consulta.tela);
        // A lookup that opens on the code search is asked for the description search, as its
        // callers that pass a description do.
        if (!m.consulta.descricao_inicial) {
            j->findChild<QCheckBox*>(caixaPrimeira(m))->setChecked(true);
        }
        return j;
    }
    static void teclaGrade(QWidget* j, char c) {
        QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), c);
    }
};

TEST_F(ConsultaTest, ASeedMatchingFewerThanTheMinimumListsFromTheTop) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        semeia(*m, 12);
        // Members that restart only on an empty result are seeded past every row.
        const int abertura = m->consulta.minimo_abertura >= 0 ? m->consulta.minimo_abertura : m->consulta.minimo_registros;
        auto j = abreConsulta(*m, abertura > 8 ? descricao(5) : QStringLiteral("ZZ"));
        Driver d(j.get());
        const QStringList l = linhasGrade(j.get());
        ASSERT_EQ(l.size(), 12);
        EXPECT_EQ(l.first(), codigo(*m, 1) + QStringLiteral("|A01"));
        // A seed matching enough rows starts there.
        j.reset();
        for (int i = 13; i <= 4 + m->consulta.minimo_registros; ++i) {
            insere(*m, codigo(*m, i), descricao(i));
        }
        auto k = abreConsulta(*m, descricao(5));
        Driver dk(k.get());
        EXPECT_EQ(linhasGrade(k.get()).first(), codigo(*m, 5) + QStringLiteral("|A05"));
        EXPECT_EQ(codigoAtual(k.get()), codigo(*m, 5));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

TEST_F(ConsultaTest, ATypedDigitSearchesCodesAndALetterDescriptions) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        semeia(*m, 40);
        auto j = abreConsulta(*m);
        Driver d(j.get());
        // Members whose typed character never switches the search field are left to their own tests.
        if (!m->consulta.chave_texto && m->consulta.digito_troca_campo) {
            QStringList vistas = test::comJanelas([&] { teclaGrade(j.get(), '7'); },
                                                  {[](Driver& p) {
                                                      EXPECT_EQ(p.texto(QStringLiteral("edtprocura")), QStringLiteral("7"));
                                                      p.tecla(Qt::Key_Return);
                                                  }});
            EXPECT_EQ(vistas, QStringList{QStringLiteral("frmConsulta")});
            EXPECT_FALSE(d.controle<QCheckBox>(caixaPrimeira(*m))->isChecked());
            EXPECT_EQ(linhasGrade(j.get()).first(), QStringLiteral("7|A07"));
            EXPECT_EQ(codigoAtual(j.get()), QStringLiteral("7"));
        }
        test::comJanelas([&] { teclaGrade(j.get(), 'a'); },
                         {[](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), QStringLiteral("2"));
                             p.tecla(Qt::Key_Return);
                         }});
        EXPECT_TRUE(d.controle<QCheckBox>(caixaPrimeira(*m))->isChecked());
        EXPECT_EQ(linhasGrade(j.get()).first(), codigo(*m, 20) + QStringLiteral("|A20"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

TEST_F(ConsultaTest, PagesOf30FollowDownPastTheLastRowAndUpBeforeTheFirst) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        semeia(*m, 70);
        auto j = abreConsulta(*m);
        Driver d(j.get());
        ASSERT_EQ(linhasGrade(j.get()).size(), 30);
        for (int i = 0; i < 30; ++i) {
            d.tecla(Qt::Key_Down);
        }
        const QStringList l = linhasGrade(j.get());
        ASSERT_EQ(l.size(), 60);
        EXPECT_EQ(l[30], codigo(*m, 31) + QStringLiteral("|A31"));
        EXPECT_EQ(codigoAtual(j.get()), codigo(*m, 31));
        j.reset();

        // Up before the first row lists the rows before it, standing on the one just before.
        auto k = abreConsulta(*m, descricao(40));
        Driver dk(k.get());
        EXPECT_EQ(codigoAtual(k.get()), codigo(*m, 40));
        dk.tecla(Qt::Key_Up);
        const QStringList antes = linhasGrade(k.get());
        ASSERT_EQ(antes.size(), 30);
        EXPECT_EQ(antes.first(), codigo(*m, 10) + QStringLiteral("|A10"));
        EXPECT_EQ(antes.last(), codigo(*m, 39) + QStringLiteral("|A39"));
        EXPECT_EQ(codigoAtual(k.get()), codigo(*m, 39));
        // Further up: the next packet of earlier rows, shown above.
        for (int i = 0; i < 30; ++i) {
            dk.tecla(Qt::Key_Up);
        }
        EXPECT_EQ(linhasGrade(k.get()).first(), codigo(*m, 1) + QStringLiteral("|A01"));
        k.reset();

        // Fewer than the minimum before the current row: the list starts from the top.
        auto p = abreConsulta(*m, descricao(5));
        Driver dp(p.get());
        dp.tecla(Qt::Key_Up);
        EXPECT_EQ(linhasGrade(p.get()).first(), codigo(*m, 1) + QStringLiteral("|A01"));
        EXPECT_EQ(linhasGrade(p.get()).size(), 30);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

TEST_F(ConsultaTest, InactiveRowsShowOnlyWithF12AndInRed) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        insere(*m, codigo(*m, 1), QStringLiteral("ATIVO"));
        insere(*m, codigo(*m, 2), QStringLiteral("BAIXADO"), true);
        auto j = abreConsulta(*m);
        Driver d(j.get());
        if (!m->consulta.tem_inativo) {
            d.tecla(Qt::Key_F12);
            EXPECT_EQ(linhasGrade(j.get()).size(), 2);
            continue;
        }
        EXPECT_EQ(linhasGrade(j.get()), QStringList{codigo(*m, 1) + QStringLiteral("|ATIVO")});
        // A member without the key still lists them through the check box.
        const auto alterna = [&] {
            if (m->consulta.tecla_f12) {
                d.tecla(Qt::Key_F12);
            } else {
                const QStringList antes = linhasGrade(j.get());
                d.tecla(Qt::Key_F12);
                EXPECT_EQ(linhasGrade(j.get()), antes);
                d.clica(QStringLiteral("cbinativo"));
            }
        };
        alterna();
        const QStringList l = linhasGrade(j.get());
        ASSERT_EQ(l, (QStringList{codigo(*m, 1) + QStringLiteral("|ATIVO"), codigo(*m, 2) + QStringLiteral("|BAIXADO")}));
        auto* modelo = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
        EXPECT_EQ(modelo->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(modelo->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), m->consulta.cor_inativo);
        alterna();
        EXPECT_EQ(linhasGrade(j.get()).size(), 1);
    }
}

TEST_F(ConsultaTest, AnotherCompanysRowsNeverShow) {
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
    for (const auto* m : paginados()) {
        if (!m->consulta.por_empresa) {
            continue;
        }
        SCOPED_TRACE(m->consulta.tela.toStdString());
        insere(*m, codigo(*m, 1), QStringLiteral("DA OUTRA"), false, 2);
        insere(*m, codigo(*m, 2), QStringLiteral("DESTA"));
        auto j = abreConsulta(*m);
        Driver d(j.get());
        EXPECT_EQ(linhasGrade(j.get()), QStringList{codigo(*m, 2) + QStringLiteral("|DESTA")});
        d.tecla(Qt::Key_F12);
        EXPECT_EQ(linhasGrade(j.get()), QStringList{codigo(*m, 2) + QStringLiteral("|DESTA")});
    }
}

TEST_F(ConsultaTest, SelecionarOnAnEmptyListChoosesNothingAndNovoShowsOnlyLookupFirst) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        auto j = abreConsulta(*m, QStringLiteral("XYZ"));
        Driver d(j.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("btnnovo")));
        d.clica(QStringLiteral("btnselecionar"));
        EXPECT_FALSE(j->isVisible());
        if (m->consulta.chave_texto) {
            EXPECT_EQ(texto_retorno, QString());
        } else {
            // Nothing chosen is the member's own value: -1 where 0 is a code.
            EXPECT_EQ(codigo_retorno, m->consulta.nada_escolhido);
        }
        j.reset();

        mostra_botao_novo_consulta = true;
        auto k = abreConsulta(*m);
        Driver dk(k.get());
        EXPECT_TRUE(dk.visivel(QStringLiteral("btnnovo")));
        dk.clica(QStringLiteral("btnnovo"));
        EXPECT_TRUE(novo_registro_consulta);
        mostra_botao_novo_consulta = false;
    }
}

TEST_F(ConsultaTest, ASearchHoldingQuoteAndPercentIsTakenAsText) {
    for (const auto* m : paginados()) {
        SCOPED_TRACE(m->consulta.tela.toStdString());
        limpa(*m);
        insere(*m, codigo(*m, 1), QStringLiteral("CAIXA 10% D'AGUA"));
        insere(*m, codigo(*m, 2), QStringLiteral("CAIXA 10X"));
        insere(*m, codigo(*m, 3), QStringLiteral("CAIXA 1"));
        auto j = abreConsulta(*m);
        Driver d(j.get());
        test::comJanelas([&] { teclaGrade(j.get(), 'c'); },
                         {[](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                                              QStringLiteral("AIXA 10% D'"));
                             p.tecla(Qt::Key_Return);
                         }});
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(codigoAtual(j.get()), codigo(*m, 1));
        EXPECT_EQ(linhasGrade(j.get()).first(), codigo(*m, 1) + QStringLiteral("|CAIXA 10% D'AGUA"));
    }
}

// F2 only switches the search field and goes to the grid: the list stays as it was until the
// next search; Ctrl+Del in the grid deletes nothing and Enter there chooses.
TEST_F(ConsultaTest, F2SwitchesTheSearchFieldWithoutANewQueryAndEnterInTheGridChooses) {
    const catalogos::Membro* m = nullptr;
    for (const auto* p : paginados()) {
        if (p->consulta.tela == QLatin1String("frmcons_ramo_atividade")) {
            m = p;
        }
    }
    ASSERT_NE(m, nullptr);
    limpa(*m);
    semeia(*m, 12);
    auto j = abreConsulta(*m);
    Driver d(j.get());
    const QStringList antes = linhasGrade(j.get());
    d.foca(QStringLiteral("btnSair"));
    d.tecla(Qt::Key_F2);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    EXPECT_EQ(d.focado(), QStringLiteral("dbconsulta"));
    insere(*m, codigo(*m, 13), descricao(13));
    EXPECT_EQ(linhasGrade(j.get()), antes);
    d.tecla(Qt::Key_F2);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    d.tecla(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("13")});
    d.tecla(Qt::Key_Down);
    d.tecla(Qt::Key_Return);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(codigo_retorno, 2);
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
