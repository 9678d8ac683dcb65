// Birthdays: the customers each filter lists (month, days, city, state; customers without a
// birth date or a city), the refused day range, and "E-mail" queuing exactly the listed
// customers' non-blank addresses.

#include "app/registro_telas.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "forms/relatorio.h"
#include "printing/telas_impressao.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace zx::printing {
namespace {

using test::Driver;

class AniversarianteTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa("UPDATE CAD_PESSOA SET TIPO_CLIENTE = '1'");
        executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (100, 'LAGES', 'SC', 1058, '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (200, 'CURITIBA', 'PR', 1058, '1') MATCHING (CADASTRO)");
        const char* pessoas[] = {
            "(801, 'ANA', '2', '1990-03-05', 100, 'ana@x.local')",
            "(802, 'BIA', '2', '1985-03-15', 200, '  bia@x.local ')",
            "(803, 'CAIO', '2', '2000-03-25', 100, '')",
            "(804, 'DINO', '2', '1970-07-15', 100, 'dino@x.local')",
            "(805, 'EVA', '2', NULL, 100, 'eva@x.local')",
            "(806, 'FABIO', '2', '1999-03-12', NULL, 'fabio@x.local')",
            "(807, 'GUSTAVO', '1', '1999-03-10', 100, 'gus@x.local')",
        };
        for (const char* p : pessoas) {
            executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_DATA_NASCIMENTO, CIDADE, EMAIL) "
                                "VALUES ") + p);
        }
    }
    static QStringList nomes(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbaniversariante"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            l << g->model()->index(r, 1).data().toString();
        }
        l.sort();
        return l;
    }
    // Sets the filters as the user does: a month index (0: none), days, city and state.
    static void filtra(Driver& d, int mes, const char* dia1, const char* dia2, const char* cidade, const char* estado) {
        d.clica(QStringLiteral("btnlimpar"));
        if (mes) {
            d.controle<QCheckBox>(QStringLiteral("cbmes"))->setChecked(true);
            d.controle<QComboBox>(QStringLiteral("cbmes_aniversario"))->setCurrentIndex(mes);
        }
        if (*dia1) {
            d.controle<QCheckBox>(QStringLiteral("cbdia"))->setChecked(true);
            d.digita(QStringLiteral("edtdia_inicial_aniversario"), QString::fromLatin1(dia1));
            d.digita(QStringLiteral("edtdia_final_aniversario"), QString::fromLatin1(dia2));
        }
        if (*cidade) {
            d.controle<QCheckBox>(QStringLiteral("cbcidade"))->setChecked(true);
            d.digita(QStringLiteral("edtcidade"), QString::fromLatin1(cidade));
        }
        if (*estado) {
            d.controle<QCheckBox>(QStringLiteral("cbestado_filtro"))->setChecked(true);
            d.controle<QComboBox>(QStringLiteral("cbestado"))->setCurrentText(QString::fromLatin1(estado));
        }
        d.clica(QStringLiteral("btnfiltrar"));
    }
};

TEST_F(AniversarianteTest, EachFilterListsItsCustomers) {
    const struct {
        const char* caso;
        int mes;
        const char* dia1;
        const char* dia2;
        const char* cidade;
        const char* estado;
        QStringList esperados;
        QString mensagem;
    } casos[] = {
        {"March, any year", 3, "", "", "", "", {"ANA", "BIA", "CAIO", "FABIO"}, {}},
        {"March 10 to 20", 3, "10", "20", "", "", {"BIA", "FABIO"}, {}},
        {"March 5 alone", 3, "5", "", "", "", {"ANA"}, {}},
        {"one city", 0, "", "", "100", "", {"ANA", "CAIO", "DINO", "EVA"}, {}},
        {"one state: other states and no city left out", 0, "", "", "", "SC", {"ANA", "CAIO", "DINO", "EVA"}, {}},
        {"March in PR", 3, "", "", "", "PR", {"BIA"}, {}},
        {"no filter: every customer", 0, "", "", "", "", {"ANA", "BIA", "CAIO", "DINO", "EVA", "FABIO"}, {}},
        {"first day after the last", 3, "20", "10", "", "", {},
         QStringLiteral("Atenção: O dia inicial não pode ser maior do que o dia final. Verifique...")},
        {"nobody", 2, "", "", "", "", {},
         QStringLiteral("Atenção: Nenhum cadastro encontrado com os parâmetros informados. Verifique...")},
    };
    auto j = criaTela(QStringLiteral("frmcons_aniversariante"));
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        filtra(d, c.mes, c.dia1, c.dia2, c.cidade, c.estado);
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(nomes(d), c.esperados);
    }
    // Unticking the month takes the days off.
    d.controle<QCheckBox>(QStringLiteral("cbmes"))->setChecked(true);
    d.controle<QCheckBox>(QStringLiteral("cbdia"))->setChecked(true);
    d.controle<QCheckBox>(QStringLiteral("cbmes"))->setChecked(false);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdia"))->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbdia")));
    j->reject();
}

// The city code shows its active city's name when it is left, says so of any other and clears it;
// F4 and the button look the city up. Each filter's controls show while its box is ticked.
TEST_F(AniversarianteTest, TheCityIsCheckedWhenLeftAndLookedUp) {
    executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (300, 'VELHA', 'SC', 1058, '2') "
            "MATCHING (CADASTRO)");
    auto j = criaTela(QStringLiteral("frmcons_aniversariante"));
    j->show();
    QApplication::setActiveWindow(j.get());
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcidade")));
    d.clica(QStringLiteral("cbcidade"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtcidade")));
    EXPECT_TRUE(d.visivel(QStringLiteral("sbcidade")));
    test::mensagens();
    const struct {
        const char* digitado;
        const char* codigo;
        const char* nome;
        QStringList mensagens;
    } casos[] = {
        {"100", "100", "LAGES", {}},
        {"999", "", "", {QStringLiteral("Atenção: A cidade não foi encontrada. Verifique...")}},
        {"300", "", "", {QStringLiteral("Atenção: A cidade não foi encontrada. Verifique...")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.controle<QLineEdit>(QStringLiteral("edtcidade"))->clear();
        d.digita(QStringLiteral("edtcidade"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("cbestado_filtro"));
        EXPECT_EQ(test::mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtcidade")), QLatin1String(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QLatin1String(c.nome));
    }
    test::TelaSubstituta cidades(QStringLiteral("frmcons_cidade"), 200);
    d.foca(QStringLiteral("edtcidade"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(cidades.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtcidade")), QStringLiteral("200"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("CURITIBA"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcidade")));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QString());
    // Enter in the list goes back to "Filtrar".
    d.clica(QStringLiteral("btnfiltrar"));
    d.foca(QStringLiteral("dbaniversariante"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btnfiltrar"));
    j->reject();
}

TEST_F(AniversarianteTest, ThePrintoutListsTheCustomersUnderTheFiltersUsed) {
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("aniversariantes.pdf"));
    auto j = criaTela(QStringLiteral("frmcons_aniversariante"));
    Driver d(j.get());
    filtra(d, 3, "10", "20", "", "");
    ASSERT_EQ(nomes(d), (QStringList{"BIA", "FABIO"}));
    const auto imprime = [&](bool confirma, const char* destino) {
        test::messages().answers = {confirma};
        return test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                {[destino](Driver& dd) {
                                    EXPECT_FALSE(dd.habilitado(QStringLiteral("cbdos")));
                                    if (*destino) {
                                        dd.clica(QLatin1String(destino));
                                        dd.clica(QStringLiteral("btnok"));
                                    }
                                }});
    };
    // Answered "Não", or the dialog left: nothing printed.
    EXPECT_EQ(imprime(false, "rbImpressora"), QStringList());
    EXPECT_EQ(imprime(true, ""), QStringList{QStringLiteral("frmDestino")});
    EXPECT_FALSE(QFile::exists(forms::impressora_relatorios.outputFile));
    EXPECT_EQ(imprime(true, "rbImpressora"), QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(test::mensagens().value(0),
              QStringLiteral("Confirmação: Deseja realmente imprimir a lista de aniversariantes?"));
    const QString texto = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    for (const char* esperado : {"Lista dos Aniversariantes", "Mês de Aniversário ==>", "Março",
                                 "Dia de Aniversário (Período)", "10 até 20", "BIA", "15/03/1985", "bia@x.local",
                                 "FABIO", "2 Clientes"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA")));
    forms::impressora_relatorios = {};
    j->reject();
}

TEST_F(AniversarianteTest, EmailQueuesExactlyTheListsNonBlankAddresses) {
    db::Statement st(banco(), R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
        SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
        VALUES (3, 'Loja', 'loja@teste.local', :SENHA, '127.0.0.1', 25, '2', 'TLS', '1', '1'))sql");
    st.param("SENHA") = db::Value::bytes(cifra_senha_email(QStringLiteral("x")).toStdString());
    st.execute();
    executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', "
            "UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = 3");
    auto j = criaTela(QStringLiteral("frmcons_aniversariante"));
    Driver d(j.get());
    filtra(d, 3, "", "", "", "");
    ASSERT_EQ(nomes(d).size(), 4);
    // "Sim" to the question; the composing window then opens on the queued message and is left.
    test::messages().answers = {true, true};
    const QStringList vistas = test::comJanelas([&] { d.clica(QStringLiteral("btnemail")); });
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmmov_email")});
    QStringList destinos = linhas("SELECT EMAIL_DESTINO FROM MOV_IT_EMAIL_DESTINATARIO");
    destinos.sort();
    EXPECT_EQ(destinos, (QStringList{"ana@x.local", "bia@x.local", "fabio@x.local"}));
    j->reject();
    abre_janela_email = nullptr;
    mostra_janela_progresso_email = fecha_janela_progresso_email = nullptr;
}

}  // namespace
}  // namespace zx::printing
