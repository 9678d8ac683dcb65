// The mass-mail window: the people its filter loads, the save under the generator's number,
// and "E-mail", which refuses a company without an outgoing port and otherwise hands the
// sending to the main window.

#include "app/envio_mala_direta.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/umenu.h"
#include "common/configuracao_inicial.h"
#include "common/envio_email.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "platform/net/servidor_smtp_teste.h"
#include "printing/telas_impressao.h"
#include "registrations/consultas/consultas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QDialog>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace zx::printing {
namespace {

using test::Driver;

class MalaDiretaJanelaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        executa("UPDATE CAD_PESSOA SET EMAIL = NULL");
        executa("UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME, INATIVO) VALUES (1058, 'BRASIL', '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (100, 'LAGES', 'SC', 1058, '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS, INATIVO) VALUES (200, 'CURITIBA', 'PR', 1058, '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (5, 'VAREJO', '1') MATCHING (CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (6, 'ATACADO', '1') MATCHING (CADASTRO)");
        const char* pessoas[] = {
            "(605, 'EMPRESA CONVENIO', '1', '1', '1', '2', NULL, NULL, NULL, 'conv@x.local')",
            "(601, 'ANA', '2', '1', '1', '1', 100, 5, NULL, 'ana@x.local')",
            "(602, 'BETO', '1', '2', '1', '1', 100, NULL, NULL, 'beto@x.local')",
            "(603, 'CAIO', '2', '1', '1', '1', 200, 6, 605, 'caio@x.local')",
            "(604, 'DANI', '2', '1', '1', '1', 100, 5, NULL, NULL)",
            "(606, 'FABI', '1', '1', '2', '1', 200, NULL, NULL, '')",
        };
        for (const char* p : pessoas) {
            executa(std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
                                "TIPO_CONVENIO, CIDADE, CLI_RAMO_ATIVIDADE, CLI_CONVENIO, EMAIL) VALUES ") + p);
        }
    }
    // The lines' names as the grid shows them.
    static QStringList nomes(Driver& d) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbmala_direta"));
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {

            const QString nome = g->model()->index(r, 2).data().toString();
            if (!nome.isEmpty()) {
                l << nome;
            }
        }
        return l;
    }
};

TEST_F(MalaDiretaJanelaTest, TheFilterLoadsThePeopleOfTheTickedKindsAndFilters) {
    const struct {
        const char* caso;
        std::vector<const char*> tipos;  // ticked kinds (Cliente is ticked at first)
        const char* cidade;
        const char* ramo;
        const char* convenio;
        QStringList esperados;
    } casos[] = {
        {"customers with an address", {"cbcliente"}, "", "", "", {"ANA", "CAIO"}},
        {"no kind: everyone with an address", {}, "", "", "", {"ANA", "BETO", "CAIO", "EMPRESA CONVENIO"}},
        {"customers or suppliers of one city", {"cbcliente", "cbfornecedor"}, "100", "", "", {"ANA", "BETO"}},
        {"customers of a business line", {"cbcliente"}, "", "6", "", {"CAIO"}},
        {"customers of an agreement", {"cbcliente"}, "", "", "605", {"CAIO"}},
        {"agreements", {"cbtipo_convenio"}, "", "", "", {"EMPRESA CONVENIO"}},
    };
    auto j = criaTela(QStringLiteral("frmmov_mala_direta"));
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* t : {"cbcliente", "cbfornecedor", "cbvendedor", "cbfuncionario", "cbtransportadora", "cbtipo_convenio"}) {
            const bool marcar = std::find_if(c.tipos.begin(), c.tipos.end(), [t](const char* x) { return std::string(x) == t; }) != c.tipos.end();
            d.controle<QCheckBox>(QString::fromLatin1(t))->setChecked(marcar);
        }
        const auto filtro = [&d](const char* caixa, const char* edit, const char* codigo) {
            d.controle<QCheckBox>(QString::fromLatin1(caixa))->setChecked(*codigo != 0);
            if (*codigo) {
                d.digita(QString::fromLatin1(edit), QString::fromLatin1(codigo));
            }
        };
        filtro("cbcidade", "edtcidade", c.cidade);
        filtro("cbramo_atividade", "edtramo_atividade", c.ramo);
        filtro("cbconvenio", "edtconvenio", c.convenio);
        test::messages().answers.push_back(true);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Deseja Carregar os Registros na Emissão da Mala Direta ?"});
        EXPECT_EQ(nomes(d), c.esperados);
    }
    // Unticking "Cliente" takes the business-line and agreement filters off.
    d.controle<QCheckBox>(QStringLiteral("cbcliente"))->setChecked(true);
    d.controle<QCheckBox>(QStringLiteral("cbramo_atividade"))->setChecked(true);
    d.controle<QCheckBox>(QStringLiteral("cbcliente"))->setChecked(false);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbramo_atividade"))->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbramo_atividade")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbconvenio")));
    j->reject();
}

TEST_F(MalaDiretaJanelaTest, FilterCodesBringTheirNamesAndTheLinesTakeAPersonFromTheLookup) {
    consultas::registra_telas();
    auto j = criaTela(QStringLiteral("frmmov_mala_direta"));
    Driver d(j.get());
    const struct {
        const char* caixa;
        const char* edit;
        const char* digitado;
        const char* codigo;
        const char* nome;
        QString mensagem;
    } casos[] = {
        {"cbcidade", "edtcidade", "1a00", "100", "LAGES", {}},
        {"cbcidade", "edtcidade", "999", "", "", {}},
        {"cbramo_atividade", "edtramo_atividade", "6", "6", "ATACADO", {}},
        {"cbconvenio", "edtconvenio", "605", "605", "EMPRESA CONVENIO", {}},
        {"cbconvenio", "edtconvenio", "601", "", "",
         QStringLiteral("Atenção: ANA não está configurado como Convênio. Verifique...")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.controle<QCheckBox>(QLatin1String(c.caixa))->setChecked(true);
        d.digita(QLatin1String(c.edit), QLatin1String(c.digitado));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QLatin1String(c.edit)), QLatin1String(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + QLatin1String(c.edit).mid(3)), QLatin1String(c.nome));
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
    // F4 in the lines opens the person lookup over every kind; the person chosen fills the line.
    executa("UPDATE CAD_PESSOA SET CLI_INATIVO = '1' WHERE TIPO_CLIENTE = '2'");
    auto* g = d.controle<QTableView>(QStringLiteral("dbmala_direta"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("aniversariantes"));
    d.foca(QStringLiteral("dbmala_direta"));
    test::mensagens();
    const QStringList vistas = test::comJanelas([&] { QTest::keyClick(g, Qt::Key_F4); },
                                                {[](Driver& c) {
                                                    auto* lista = c.controle<QTableView>(QStringLiteral("dbconsulta"));
                                                    for (int r = 0; r < lista->model()->rowCount(); ++r) {
                                                        for (int k = 0; k < lista->model()->columnCount(); ++k) {
                                                            if (lista->model()->index(r, k).data().toString() ==
                                                                QLatin1String("CAIO")) {
                                                                lista->setCurrentIndex(lista->model()->index(r, 0));
                                                            }
                                                        }
                                                    }
                                                    c.clica(QStringLiteral("btnselecionar"));
                                                }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_pessoa")});
    EXPECT_EQ(nomes(d), QStringList{"CAIO"});
    j->reject();
}

TEST_F(MalaDiretaJanelaTest, SavesUnderTheGeneratorsNumberAndHandsTheSendingToTheMainWindow) {
    linhas("SELECT GEN_ID(MOV_MALA_DIRETA_001, 4) FROM RDB$DATABASE");
    executa("UPDATE CAD_EMPRESA SET EMAIL_PORTA_SAIDA = 0 WHERE CADASTRO = 1");
    carrega_dados_sessao();
    Tfrmmenu menu;
    frmmenu = &menu;
    auto j = criaTela(QStringLiteral("frmmov_mala_direta"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("clientes de março"));
    d.digita(QStringLiteral("edtassunto"), QStringLiteral("Novidades"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnfiltrar"));
    // Another workstation takes the next number meanwhile.
    linhas("SELECT GEN_ID(MOV_MALA_DIRETA_001, 1) FROM RDB$DATABASE");
    test::mensagens();
    // The save prints the list (to a file here) and then finds no way to send it.
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("mala.pdf"));
    test::messages().answers = {true};
    d.foca(QStringLiteral("btngravar"));
    const QStringList dialogos = test::comJanelas([&] { d.clica(QStringLiteral("btngravar")); },
                                                  {[](Driver& dd) {
                                                      EXPECT_FALSE(dd.habilitado(QStringLiteral("cbdos")));
                                                      dd.clica(QStringLiteral("rbImpressora"));
                                                      dd.clica(QStringLiteral("btnok"));
                                                  }});
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("frmDestino")});
    EXPECT_EQ(test::mensagens(),
              (QStringList{"Confirmação: Desejas imprimir a lista da Mala Direta?",
                           "Atenção: Não existem destinatários válidos ou as Configurações do Email estão incorretas. "
                           "Verifique..."}));
    const QString impresso = report::testing::pdfText(forms::impressora_relatorios.outputFile);
    forms::impressora_relatorios = {};
    for (const char* esperado : {"Mala Direta Nº 6", "DATA DA EMISSÃO", "Razão Social / Nome do Cliente", "Enviado",
                                 "601", "603", "Não"}) {
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(esperado))) << esperado << "\n" << impresso.toStdString();
    }
    // "&Imprimir" on the stored mass mail asks first; "Não" prints nothing.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }), QStringList());
    EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Desejas imprimir a lista da Mala Direta?"});
    EXPECT_EQ(linhas("SELECT NUMERO, DESCRICAO, STATUS, ASSUNTO FROM MOV_MALA_DIRETA"),
              QStringList{QStringLiteral("6|CLIENTES DE MARÇO|Pendente|Novidades")});
    EXPECT_EQ(linhas("SELECT NUMERO, SEQ, CLIENTE, EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA ORDER BY SEQ"),
              (QStringList{QStringLiteral("6|1|601|Não"), QStringLiteral("6|2|603|Não")}));

    net::teste::ServidorSmtp srv;
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    executa("UPDATE CAD_EMPRESA SET EMAIL_SERVIDOR_SAIDA = '127.0.0.1', EMAIL_PORTA_SAIDA = " + std::to_string(srv.Porta()) +
            ", EMAIL_NOME_USUARIO = 'loja@teste.local', EMAIL_SENHA = 'S3nh@-Correta', EMAIL_REQUER_AUTENTICACAO = '2' "
            "WHERE CADASTRO = 1");
    carrega_dados_sessao();
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(nomes(d), (QStringList{"ANA", "CAIO"}));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnemail"));
    EXPECT_EQ(test::mensagens(), QStringList{"Confirmação: Deseja Enviar o Email para os Clientes da Mala Direta ?"});
    ASSERT_NE(menu.thread_mala_direta(), nullptr);
    menu.thread_mala_direta()->aguarda();
    menu.timerthreadTimer();
    EXPECT_EQ(linhas("SELECT EMAIL_ENVIADO FROM MOV_IT_MALA_DIRETA ORDER BY SEQ"), (QStringList{"Sim", "Sim"}));
    EXPECT_EQ(linhas("SELECT STATUS FROM MOV_MALA_DIRETA"), QStringList{"Enviado"});
    EXPECT_EQ(srv.Eventos("mensagem").size(), 2u);
    j->reject();
    frmmenu = nullptr;
}

// The attached file is taken only from the company's folder for mass-mail attachments, links
// resolved: anything else is refused with the message and the field keeps what it had; a path
// stored outside the folder by other means stops the save.
TEST_F(MalaDiretaJanelaTest, TheAttachmentComesOnlyFromTheCompanysFolder) {
    QTemporaryDir dir;
    const QString anexos = dir.filePath(QStringLiteral("anexos"));
    ASSERT_TRUE(QDir().mkpath(anexos));
    pasta_anexos_mala_direta = anexos;
    const auto escreve = [](const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
    };
    const QString dentro = anexos + QStringLiteral("/promocao.pdf");
    const QString fora = dir.filePath(QStringLiteral("folha_pagamento.pdf"));
    escreve(dentro);
    escreve(fora);
    ASSERT_TRUE(QFile::link(fora, anexos + QStringLiteral("/elo.pdf")));
    ASSERT_TRUE(QFile::link(dir.path(), anexos + QStringLiteral("/acima")));
    const struct {
        const char* caso;
        QString arquivo;
        bool aceito;
    } casos[] = {
        {"a file of the folder", dentro, true},
        {"a file elsewhere", fora, false},
        {"a link in the folder to a file elsewhere", anexos + QStringLiteral("/elo.pdf"), false},
        {"a file reached through a linked folder", anexos + QStringLiteral("/acima/folha_pagamento.pdf"), false},
        {"a path climbing out", anexos + QStringLiteral("/../folha_pagamento.pdf"), false},
        {"a file not there", anexos + QStringLiteral("/sumiu.pdf"), false},
    };
    auto j = criaTela(QStringLiteral("frmmov_mala_direta"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("clientes de abril"));
    test::mensagens();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        test::messages().files = {c.arquivo};
        d.clica(QStringLiteral("sbarquivo_anexo"));
        QStringList m = test::mensagens();
        // The file dialog itself, answered from the script.
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(m.takeFirst(), QStringLiteral("Arquivo: Todos os arquivos|*"));
        EXPECT_EQ(d.texto(QStringLiteral("edtarquivo_anexo")), dentro);
        if (c.aceito) {
            EXPECT_EQ(m, QStringList());
        } else {
            ASSERT_EQ(m.size(), 1) << m.join('\n').toStdString();
            EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: O Arquivo a ser vinculado à Mala Direta"))) << m[0].toStdString();
            EXPECT_TRUE(m[0].contains(c.arquivo)) << m[0].toStdString();
        }
    }
    d.foca(QStringLiteral("btngravar"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList ao_gravar = test::mensagens();
    const QStringList gravado = linhas("SELECT NUMERO, ARQUIVO_ANEXO FROM MOV_MALA_DIRETA");
    ASSERT_EQ(gravado.size(), 1) << ao_gravar.join('\n').toStdString();
    EXPECT_TRUE(gravado[0].endsWith(QLatin1Char('|') + dentro)) << gravado[0].toStdString();
    const QString numero = gravado[0].section(QLatin1Char('|'), 0, 0);

    // Written outside the folder by other means: the next save refuses it and changes nothing.
    executa("UPDATE MOV_MALA_DIRETA SET ARQUIVO_ANEXO = '" + fora.toStdString() + "'");
    d.digita(QStringLiteral("edtnumero"), numero);
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("outra descrição"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1) << m.join('\n').toStdString();
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: O Arquivo a ser vinculado à Mala Direta deve estar na Pasta"))) << m[0].toStdString();
    EXPECT_EQ(linhas("SELECT DESCRICAO, ARQUIVO_ANEXO FROM MOV_MALA_DIRETA"),
              QStringList{QStringLiteral("CLIENTES DE ABRIL|") + fora});
    j->reject();
    pasta_anexos_mala_direta.clear();
}

TEST_F(MalaDiretaJanelaTest, PrintsBehindTheWaitWindowAndItsKeysOpenTheProductLookupAndTheAudit) {
    executa("INSERT INTO MOV_MALA_DIRETA (EMPRESA, NUMERO, DESCRICAO, STATUS, ASSUNTO) VALUES (1, 9, 'AVISO', 'Pendente', 'Aviso')");
    {
        db::Statement it(banco(), "INSERT INTO MOV_IT_MALA_DIRETA (EMPRESA, NUMERO, SEQ, CLIENTE, EMAIL_ENVIADO) "
                                  "VALUES (1, 9, 1, 601, :ENVIADO)");
        it.param("ENVIADO") = QStringLiteral("Não");
        it.execute();
    }
    pausa_final_barra_progresso = 0;
    auto j = criaTela(QStringLiteral("frmmov_mala_direta"));
    j->show();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_EQ(nomes(d), QStringList{"ANA"});
    // The wait window stands while the preview is built and shown, and goes with it.
    QString espera;
    test::messages().answers = {true};
    const QStringList abertas = test::comJanelas(
        [&] { d.clica(QStringLiteral("btnimprimir")); },
        {[](Driver& dd) {
             dd.clica(QStringLiteral("rbVideo"));
             dd.clica(QStringLiteral("btnok"));
         },
         [&espera](Driver& dd) {
             if (frmbarra_progresso && frmbarra_progresso->isVisible()) {
                 espera = frmbarra_progresso->lbtexto->text();
             }
             dd.janela()->close();
         }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
    EXPECT_EQ(espera, QStringLiteral("Filtrando os Dados. Aguarde..."));
    QCoreApplication::processEvents();
    EXPECT_EQ(frmbarra_progresso, nullptr);
    // Leaving the destination dialog shows no wait window.
    test::messages().answers = {true};
    test::comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                     {[](Driver& dd) { dd.clica(QStringLiteral("btnsair")); }});
    EXPECT_EQ(frmbarra_progresso, nullptr);
    test::mensagens();

    // F2: the product lookup, then this window's title and rights again; Ctrl+H: this mass mail's audit.
    test::TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    consultas::registra_consulta_historico();
    titulo_tela_atual = QStringLiteral("outra");
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    filtro_relatorio.clear();
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); }),
              QStringList{QStringLiteral("frmcons_historico_sistema")});
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO] = [9]"))) << filtro_relatorio.toStdString();
    pausa_final_barra_progresso = 1000;
}

}  // namespace
}  // namespace zx::printing
