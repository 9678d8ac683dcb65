// The renegotiation and the closing of a customer's titles through their windows: the titles
// picked in the selection with their interest, the save committed together with the
// instalments the payment condition writes, the stored one's frozen amounts, "Alterar" refused.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace zx::test {
namespace {

struct Tipo {
    const char* nome;
    const char* tela;
    const char* tabela;
    const char* sufixo;
    const char* documento;
    const char* pergunta;       // "Gravar"'s question, before the customer's name
    const char* situacao;       // a consumed title's SITUACAO_TITULO
    const char* emissao_nova;   // issue date of the new titles
    const char* referencia;     // of the new titles, before the number
    const char* alterar;        // "Alterar"'s refusal
};

const Tipo kTipos[] = {
    {"renegociacao", "frmmov_renegociacao_titulo_cliente", "MOV_RENEGOCIACAO_TITULO", "RENEGOCIACAO_TITULO", "RE",
     "Desejas Realmente Renegociar os Títulos do Cliente MARIA DAS DORES ?", "9", "2024-06-15",
     "RENEGOCIACAO DE TITULOS Nº ", "A Renegociação do Cliente  MARIA DAS DORES já foi Fechada. Verifique..."},
    {"fechamento", "frmmov_fechamento_contas_receber", "MOV_FECHAMENTO_RECEBER", "FECHAMENTO_RECEBER", "FE",
     "Desejas Realmente Fechar os Títulos do Cliente MARIA DAS DORES ?", "4", "2024-06-20",
     "FECHAMENTO CONTAS RECEBER Nº ",
     "O Fechamento do Contas a Receber do Cliente  MARIA DAS DORES já foi Fechado. Verifique..."},
};

class RenegociacaoTituloTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'NORMAL')");
        executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 9, 'RENEGOCIADO')");
        empresa("SITUACAO_TITULO = 4, SITUACAO_RENEGOCIACAO_TITULO = 9, TAXA_JUROS_MENSAL = 3");
        // 30 days late (3 % over 30 days: 3.00), 5 days late (within the grace), and one left out.
        for (const auto& [numero, dias, valor] : {std::tuple{1, 30, 100.0}, {2, 5, 50.0}, {3, 40, 70.0}}) {
            TituloTeste t;
            t.numero = numero;
            t.valor = valor;
            t.vencimento = kHoje.addDays(-dias);
            titulo(t);
        }
        executa("UPDATE MOV_CONTAS_RECEBER SET SITUACAO_TITULO = 4");
        numero_documento = 0;
    }

    std::unique_ptr<QDialog> abre(const Tipo& t) {
        auto j = criaTela(QString::fromLatin1(t.tela));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void cabecalho(Driver& d) {
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("15062024"));
        d.digita(QStringLiteral("edtvendedor"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01.01.01.01.001"));
        d.foca(QStringLiteral("edtobservacao"));
    }
    // "Filtrar" picking the titles 1 and 2 in the selection window.
    static void filtra(Driver& d) {
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                   {[](Driver& s) {
                       QTableView* g = s.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
                       auto* m = static_cast<ui::ModeloGrade*>(g->model());
                       for (int linha = 0; linha < m->rowCount(); ++linha) {
                           if (m->valor(linha, "NUMERO").asInteger() == 3) {
                               continue;
                           }
                           const QRect r = g->visualRect(g->model()->index(linha, 0));
                           QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                           QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
                       }
                       s.clica(QStringLiteral("btnselecionar"));
                   }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_contas_receber_seleciona_titulo")});
    }
    // "Gravar" answered Yes; the payment condition laid out in three free instalments and saved,
    // or closed without saving.
    QStringList grava(Driver& d, bool salvaCondicao) {
        messages().answers = {true, true, true, true};
        return comJanelas(
            [&] {
                d.foca(QStringLiteral("btngravar"));
                d.tecla(Qt::Key_F10);
            },
            {[salvaCondicao](Driver& c) {
                if (!salvaCondicao) {
                    return;
                }
                c.tecla(Qt::Key_F11);
                c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
                c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("3"));
                c.clica(QStringLiteral("btngerar"));
                c.clica(QStringLiteral("btngravar"));
            }});
    }
    QStringList consumidos(const Tipo& t) {
        return linhas(QStringLiteral("SELECT NUMERO, SALDO, SALDO_LIQUIDO, NUMERO_%1, VALOR_%1, JUROS_%1, SALDO_%1, "
                                     "SITUACAO_TITULO FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF' ORDER BY NUMERO")
                          .arg(QString::fromLatin1(t.sufixo)));
    }
    QStringList novos(const Tipo& t) {
        return linhas(QStringLiteral("SELECT NUMERO, PARCELA, EMISSAO, VALOR, REFERENCIA FROM MOV_CONTAS_RECEBER "
                                     "WHERE DOCUMENTO = '%1' ORDER BY PARCELA")
                          .arg(QString::fromLatin1(t.documento)));
    }
    static QStringList textos() {
        QStringList l;
        for (const auto& m : messages().shown) {
            l << m.text;
        }
        return l;
    }
    static QString lista(Driver& d) {
        auto* m = static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbgtitulos"))->model());
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(m->valor(i, "NUMERO").asString(), m->valor(i, "DIAS_ATRAZO").asString(),
                          QString::number(m->valor(i, "JUROS_ATUAL").asDouble(), 'f', 2),
                          QString::number(m->valor(i, "SALDO_ATUAL").asDouble(), 'f', 2));
        }
        return l.join(u' ');
    }
    const QStringList kLivres{QStringLiteral("1|100|100|<null>|0|0|0|4"), QStringLiteral("2|50|50|<null>|0|0|0|4"),
                              QStringLiteral("3|70|70|<null>|0|0|0|4")};
};

TEST_F(RenegociacaoTituloTest, GravarConsumesThePickedTitlesTogetherWithTheNewInstalments) {
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        auto j = abre(t);
        Driver d(j.get());
        cabecalho(d);
        messages().shown.clear();
        filtra(d);
        EXPECT_EQ(lista(d), QStringLiteral("1:30:3.00:103.00 2:5:0.00:50.00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor")), QStringLiteral("153,00"));
        messages().shown.clear();
        grava(d, true);
        EXPECT_EQ(textos().value(0), QString::fromUtf8(t.pergunta));
        const QString s = QString::fromLatin1(t.situacao);
        EXPECT_EQ(consumidos(t), (QStringList{QStringLiteral("1|0|0|1|100|3|103|") + s,
                                              QStringLiteral("2|0|0|1|50|0|50|") + s,
                                              QStringLiteral("3|70|70|<null>|0|0|0|4")}));
        const QString ref = QString::fromUtf8(t.referencia) + QStringLiteral("1");
        const QString em = QString::fromLatin1(t.emissao_nova);
        EXPECT_EQ(novos(t), (QStringList{QStringLiteral("1|1|%1|51|%2").arg(em, ref),
                                         QStringLiteral("1|2|%1|51|%2").arg(em, ref),
                                         QStringLiteral("1|3|%1|51|%2").arg(em, ref)}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE, VALOR, TAXA_JUROS_MENSAL, DATA_CALCULO_JUROS FROM ") +
                         QString::fromLatin1(t.tabela)),
                  QStringList{QStringLiteral("1|12|153|3|2024-06-20")});
        EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = '") +
                                  QString::fromLatin1(t.tabela) + QStringLiteral("'")),
                  QStringList{QStringLiteral("1")});

        // The stored one shows its titles with their frozen amounts; "Alterar" refuses.
        j.reset();
        numero_documento = 1;
        j = abre(t);
        Driver g(j.get());
        EXPECT_EQ(lista(g), QStringLiteral("1:25:3.00:103.00 2::0.00:50.00"));
        messages().shown.clear();
        g.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(textos(), QStringList{QString::fromUtf8(t.alterar)});
        j.reset();
        confereContas();
        executa("DELETE FROM " + std::string(t.tabela));
        EXPECT_EQ(consumidos(t), kLivres);
    }
}

}  // namespace
}  // namespace zx::test
