// The invoice window's header choices with side effects, worked through the window: the
// customer's checks, the first nature (entry or exit, a return's tab, lines re-posted), the
// carrier with its vehicles, and a series of another kind.
#include "common/geradores.h"
#include "registrations/pessoa/pessoa.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "pos/telas_situacao_financeira.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace zx::test {
namespace cabecalho_janela {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;

// Each test opens the window with abre(), types codes as a user would, and then compares three
// things: the record's columns, the text of the boxes and the messages shown. Much of what the
// window does depends on globals that other windows also write, so SetUp and TearDown put the ones
// used here back to a known value, and abre() follows a fixed order when it replaces a window.
class CabecalhoJanelaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // The window asks for the prevention password through this global function; here it is the
        // real dialog, which the tests then answer by script. TearDown sets it back to null.
        mostra_senha_prevencao = executa_senha_prevencao;
        numero_documento = 0;
        texto_retorno.clear();
        // The two cities put customers in different states, SP and BA. Nature 1202 is the one
        // entry and return among the natures ('Entrada', DEVOLUCAO '2'); the others are made plain
        // exits.
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (11, 'SALVADOR', 'BA', 1058)",
            "UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'VENDA', TIPO = 'Saída', DEVOLUCAO = '1' WHERE CADASTRO IN "
            "('5102', '5405', '3102', '5949', '6108')",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, DEVOLUCAO, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '1202', 'DEVOLUCAO DE VENDA', 'Entrada', '2', '2')",
        };
        // Four customers, each for one path: 20 is complete and lives in SP, 21 lacks its
        // document, address number, district and city, 22 is blocked for credit sales, and 23
        // lives in BA.
        pessoa(20, "NOME, TIPO_CLIENTE, CNPJ_CPF, ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE, PAIS, IE_RG",
               "'CLIENTE COMPLETO', '2', '529.982.247-25', 'RUA UM', '10', 'CENTRO', 10, 1058, 'ISENTO'");
        pessoa(21, "NOME, TIPO_CLIENTE, PAIS, ENDERECO", "'SEM NUMERO', '2', 1058, 'RUA DOIS'");
        pessoa(22, "NOME, TIPO_CLIENTE, CIDADE, CLI_BLOQUEAR_VENDA_CREDIARIO", "'BLOQUEADO', '2', 10, '2'");
        pessoa(23, "NOME, TIPO_CLIENTE, CIDADE", "'TOMADOR BA', '2', 11");
        for (const char* s : sql) {
            executaTexto(s);
        }
        transportadoras();
    }
    void TearDown() override {
        j.reset();
        mostra_senha_prevencao = nullptr;
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    Driver& abre(const QString& modelo) {
        // (the window closing clears the kind)
        d.reset();
        // The driver goes before the window it points to, and the old window goes before the kind
        // is set, or its closing would wipe the kind meant for the new one.
        j.reset();
        modelo_documento_fiscal = modelo;
        serie_documento = QStringLiteral("1");
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        d = std::make_unique<Driver>(j.get());
        j->show();
        // Qt gives keyboard focus to widgets of the active window, and the tests depend on boxes
        // gaining and losing focus.
        QApplication::setActiveWindow(j.get());
        mensagens();
        return *d;
    }
    db::ClientDataSet& nota() { return j->nota().cdsnota_fiscal_venda; }
    QString campo(const char* c) { return nota().fieldByName(c).asString(); }
    // A code typed into the edit and left for another field.
    void digita(const char* edit, const QString& texto, const char* depois = "edtnome_contato") {
        d->digita(QString::fromLatin1(edit), texto);
        // Leaving the box is what makes the window look the code up, so `depois` has to be another
        // box that can take the focus.
        d->foca(QString::fromLatin1(depois));
    }
    // The customer typed, answering the prevention password as told (empty: no dialog).
    QStringList cliente(const QString& codigo, const char* senha = nullptr) {
        std::vector<std::function<void(Driver&)>> roteiros;
        // There are three ways to call this. With a null `senha` no window is expected; with an
        // empty one the password dialog is cancelled; with a text, it is typed and confirmed. The
        // names of the windows that opened come back to be compared.
        if (senha) {
            roteiros.push_back([senha](Driver& s) {
                if (*senha) {
                    s.digita(QStringLiteral("edtsenha"), QString::fromLatin1(senha));
                    s.clica(QStringLiteral("btnok"));
                } else {
                    s.clica(QStringLiteral("btncancelar"));
                }
            });
        }
        return comJanelas([&] { digita("edtcliente", codigo); }, roteiros);
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
    std::unique_ptr<Driver> d;
};

TEST_F(CabecalhoJanelaTest, TheCustomerTypedIsCheckedBeforeTheHeaderTakesIt) {
    empresa("UTILIZA_NFE = '2', CONTROLA_DEVOLUCAO_VENDA = '2'");
    abre(QStringLiteral("NFe"));
    // Blocked for credit sales: without the password the header is not touched.
    EXPECT_EQ(cliente(QStringLiteral("22"), ""), QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O cliente informado está bloqueado para vendas no crediário.")});
    EXPECT_EQ(campo("CLIENTE"), QString());
    // Missing NF-e data: the list, then the registration opened on the customer.
    int no_cadastro = -1;
    registerScreen(QStringLiteral("frmcad_pessoa"), [&no_cadastro](QWidget* pai) -> std::unique_ptr<QDialog> {
        no_cadastro = cliente_selecionado;
        auto janela = std::make_unique<QDialog>(pai);
        janela->setObjectName(QStringLiteral("frmcad_pessoa"));
        return janela;
    });
    EXPECT_EQ(cliente(QStringLiteral("21")), QStringList{QStringLiteral("frmcad_pessoa")});
    unregisterScreen(QStringLiteral("frmcad_pessoa"));
    EXPECT_EQ(no_cadastro, 21);
    // The list follows from how customer 21 was stored: name, type, country and street are there,
    // so the four items named are exactly the ones left out.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Os seguintes dados não foram encontrados no cadastro do cliente. "
                                                      "\r\r - CNPJ/CPF\r - Numero Endereço\r - Bairro\r - Cidade\r\rPor favor, "
                                                      "cadastre estes dados para utilizar este cliente na NFe.")});
    EXPECT_EQ(campo("CLIENTE"), QString());
    // A pending return needs an administrator's password.
    // (written as the pending-return check's own words reach the connection)
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, FINALIDADE_EMISSAO_NFE, STATUS, "
            "DEVOLUCAO_RECEBIDA) VALUES (1, 1, 40, 20, 'Devolução', 'NFE Autorizada', '1')");
    // A contact is put in the header first, so that finding it empty after the refusal proves the
    // whole header was started anew and not just the customer's code.
    nota().fieldByName("NOME_CONTATO").setAsString(QStringLiteral("JOANA"));
    EXPECT_EQ(cliente(QStringLiteral("20"), ""), QStringList{QStringLiteral("frmsenha_prevencao")});
    // The first 55 characters reach past the number of the pending return, 40, which is the part
    // that matters here; the rest of the wording is left free.
    EXPECT_EQ(mensagens().value(0).left(55), QStringLiteral("Atenção: O cliente possui uma NF-e de devolução (40) qu"));
    // Without the password the window starts a new invoice.
    EXPECT_EQ(campo("CLIENTE") + campo("NOME_CONTATO"), QString());
    cliente(QString());
    EXPECT_EQ(cliente(QStringLiteral("20"), "Modelo-de-Teste-1"), QStringList{QStringLiteral("frmsenha_prevencao")});
    mensagens();
    // Joining the columns with bars compares them in one go, and a failure shows them side by
    // side. The state SP comes from the customer's city, Campinas.
    EXPECT_EQ(campo("CLIENTE") + QLatin1Char('|') + campo("NOME_CLIENTE") + QLatin1Char('|') + campo("ESTADO_CLIENTE"),
              QStringLiteral("20|CLIENTE COMPLETO|SP"));
    EXPECT_EQ(campo("NOTA_VENDA_CONSUMIDOR_FINAL") + QLatin1Char('|') + campo("TIPO_IE"), QStringLiteral("2|ISENTO"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE COMPLETO"));
}

TEST_F(CabecalhoJanelaTest, AnOrderAddressNeedsAnImportedOrderAndAnNfseTakesTheServiceNatureOfTheState) {
    // The company asks for the address of an imported sales order. None was imported here, so
    // taking a customer brings the warning.
    empresa("UTILIZA_ENDERECO_PEDIDO_VENDA = '2'");
    abre(QStringLiteral("NFe"));
    cliente(QStringLiteral("20"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: O sistema está configurado para utilizar as informações do cliente "
                                                      "do pedido de venda importado. Verifique...")});
    // The first window is closed before the company's settings change, and the next one is opened
    // after them.
    j->reject();
    empresa("UTILIZA_ENDERECO_PEDIDO_VENDA = '1', CFOP_SERVICO_INTERNA = '5949', CFOP_SERVICO_EXTERNA = '6108', "
            "SERIE_NOTA_FISCAL_SERVICO = '3'");
    abre(QStringLiteral("NFSe"));
    // The company's state decides the service nature: customer 20, from SP, takes the internal
    // one, 5949, and customer 23, from BA, the external one, 6108.
    const std::pair<const char*, const char*> casos[] = {{"20", "5949"}, {"23", "6108"}};
    for (const auto& [codigo, natureza] : casos) {
        SCOPED_TRACE(codigo);
        cliente(QString::fromLatin1(codigo));
        EXPECT_EQ(campo("NATUREZA_OPERACAO_01"), QString::fromLatin1(natureza));
        EXPECT_EQ(d->texto(QStringLiteral("edtnatureza_operacao_01")), QString::fromLatin1(natureza));
    }
}

TEST_F(CabecalhoJanelaTest, TheFirstNatureSetsEntryOrExitMovesTheReturnsTabAndRePostsTheLines) {
    // Turns on the company's option to carry the header's nature over to the item lines, which the
    // loop over the lines below depends on.
    empresa("ALTERA_CFOP_ITENS_NFE = '2'");
    abre(QStringLiteral("NFe"));
    QTabWidget* abas = j->abas();
    // A page is looked up by its widget because its position changes: the referenced-notes tab
    // moves during this test, so an Aba value can't be used as an index.
    const auto posicao = [&](Aba a) { return abas->indexOf(j->pagina(a)); };
    // An import nature shows the import tab (no customer yet to check it against).
    digita("edtnatureza_operacao_01", QStringLiteral("3102"));
    EXPECT_TRUE(j->abaVisivel(Aba::Importacao));
    cliente(QStringLiteral("20"));
    mensagens();
    // Three lines, put in through the record.
    auto& it = j->nota().cdsit_nota_venda_produto;
    for (int i = 0; i < 3; ++i) {
        it.append();
        // The next sequence number comes from the dataset's own aggregate, which is null while
        // there are no lines. The three passes therefore give 1, 2 and 3. Company, series and
        // number are copied from the header, so the lines belong to this invoice.
        const db::Value seq = it.aggregateByName("SEQUENCIA").value();
        for (auto [c, v] : std::vector<std::pair<const char*, db::Value>>{
                 {"EMPRESA", db::Value(1)}, {"SERIE", nota().fieldByName("SERIE").value()},
                 {"NUMERO", nota().fieldByName("NUMERO").value()}, {"SEQ", db::Value(seq.isNull() ? 1 : seq.asInteger() + 1)},
                 {"DESCRICAO_PRODUTO", db::Value(QStringLiteral("ITEM"))}, {"PRODUTO", db::Value(1)},
                 {"NATUREZA_OPERACAO", db::Value(QStringLiteral("5102"))}, {"QUANTIDADE", db::Value(1.0)},
                 {"VALOR", db::Value(10.0)}, {"ALIQUOTA_ICMS", db::Value(18.0)}}) {
            it.fieldByName(c).setValue(v);
        }
        it.post();
    }
    ASSERT_EQ(it.recordCount(), 3);

    // The order of the cases matters, as the second undoes the first. The return 1202 makes the
    // invoice an entry ('2') with purpose "Devolução", and brings the referenced tab to position 1
    // and to the front. The sale 5405 sets '1' and "Normal" again and sends the tab back to
    // position 4, while the window stays on page 1.
    const struct {
        const char *natureza, *entrada, *finalidade;
        int posicao_referenciada, pagina;
        bool importacao;
    } casos[] = {
        {"1202", "2", "Devolução", 1, 1, false},
        {"5405", "1", "Normal", 4, 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.natureza);
        digita("edtnatureza_operacao_01", QString::fromLatin1(c.natureza));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(campo("NATUREZA_OPERACAO_01"), QString::fromLatin1(c.natureza));
        EXPECT_EQ(campo("NOTA_FISCAL_ENTRADA"), QString::fromLatin1(c.entrada));
        EXPECT_EQ(campo("FINALIDADE_EMISSAO_NFE"), QString::fromUtf8(c.finalidade));
        EXPECT_EQ(posicao(Aba::Referenciada), c.posicao_referenciada);
        EXPECT_EQ(abas->currentIndex(), c.pagina);
        // Nature 3102 had made the import tab visible; both natures tried here must hide it again.
        EXPECT_EQ(j->abaVisivel(Aba::Importacao), c.importacao);
        // The lines were posted with 5102, so finding the typed nature in every one of them shows
        // that they were really written again.
        for (it.first(); !it.eof(); it.next()) {
            EXPECT_EQ(it.fieldByName("NATUREZA_OPERACAO").asString(), QString::fromLatin1(c.natureza));
        }
        // The header stays open for the rest of the typing.
        EXPECT_NE(nota().state(), db::ClientDataSet::State::Browse);
    }
    EXPECT_EQ(campo("DEVOLUCAO_RECEBIDA"), QStringLiteral("1"));
    // A nature of another state is refused for a customer of the company's state.
    digita("edtnatureza_operacao_01", QStringLiteral("6108"));
    // One message is enough here; its wording isn't compared. The refused code must not stay in
    // the record.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(campo("NATUREZA_OPERACAO_01"), QString());
}

// Natures registered through their mask keep its dots; the digits typed without them name the
// same nature, and a code stored as typed is still taken as it is.
TEST_F(CabecalhoJanelaTest, TheFirstNatureTypedWithoutDotsIsReadInTheMasksForm) {
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, DEVOLUCAO, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '5.102.00', 'VENDA COM PONTOS', 'Saída', '1', '2')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, DEVOLUCAO, MOVIMENTA_ESTOQUE) "
            "VALUES (1, '5.910', 'BONIFICACAO', 'Saída', '1', '2')");
    abre(QStringLiteral("NFe"));
    cliente(QStringLiteral("20"));
    mensagens();
    // Six digits, 510200, find the form 5.102.00, and four, 5910, find 5.910. The code 5102 is
    // registered without dots, so it is taken as typed. The dotted code is accepted as it stands,
    // and 5103 exists in neither form, which empties the nature and its description.
    const struct {
        const char *digitado, *natureza, *descricao;
    } casos[] = {
        {"510200", "5.102.00", "VENDA COM PONTOS"},
        {"5910", "5.910", "BONIFICACAO"},
        {"5.102.00", "5.102.00", "VENDA COM PONTOS"},
        {"5102", "5102", "VENDA"},
        {"5103", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digita("edtnatureza_operacao_01", QString::fromLatin1(c.digitado));
        // A nature registered in neither form is said.
        EXPECT_EQ(mensagens(), *c.natureza ? QStringList()
                                           : QStringList{QStringLiteral("Atenção: 1º CFOP não Informado ou Inexistente. Verifique...")});
        EXPECT_EQ(campo("NATUREZA_OPERACAO_01"), QString::fromLatin1(c.natureza));
        EXPECT_EQ(campo("DESCRICAO_NATUREZA_OPERACAO_01"), QString::fromLatin1(c.descricao));
        EXPECT_EQ(d->texto(QStringLiteral("edtnatureza_operacao_01")), QString::fromLatin1(c.natureza));
    }
}

TEST_F(CabecalhoJanelaTest, TheCarrierBringsItsRedispatchAndItsVehicleOnlyInsideTheStateOrAbroad) {
    abre(QStringLiteral("NFe"));
    // The customer's state decides whether the vehicle comes along. For SP, and for EX, which
    // stands for abroad, the carrier's plate is filled in; for BA plate and state are emptied.
    // Carrier 16 brings its vehicle without asking, while carrier 18 opens the lookup, and there
    // the vehicle chosen, 2, gives KLM4B56 from RS.
    const struct {
        const char *estado, *transportadora;
        int escolha;  // vehicle chosen in the lookup (-1: no lookup expected)
        const char *placa, *uf;
    } casos[] = {
        {"SP", "16", -1, "ABC1D23", "SP"},
        {"BA", "16", -1, "", ""},
        {"EX", "16", -1, "ABC1D23", "SP"},
        {"SP", "18", 2, "KLM4B56", "RS"},
        {"BA", "18", -1, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.estado) + " " + c.transportadora);
        nota().fieldByName("ESTADO_CLIENTE").setAsString(QString::fromLatin1(c.estado));
        // An old plate is planted before each case, so an empty result means it was cleared and a
        // filled one means it was replaced.
        nota().fieldByName("PLACA").setAsString(QStringLiteral("OLD0000"));
        // The lookup is registered just for the case that expects it. If another case asked for
        // it, the window would say that the screen isn't available, as it does further down, and
        // the check for no messages would fail.
        std::unique_ptr<TelaSubstituta> veiculos;
        if (c.escolha >= 0) {
            veiculos = std::make_unique<TelaSubstituta>(QStringLiteral("frmcons_veiculo_transportadora"), c.escolha);
        }
        digita("edttransportadora", QString::fromLatin1(c.transportadora));
        if (veiculos) {
            EXPECT_EQ(veiculos->aberturas, 1);
            // The lookup gets its carrier and its vehicle type through globals; these two lines
            // check what the window left there for it.
            EXPECT_EQ(cliente_selecionado, 18);
            EXPECT_EQ(filtro_relatorio, QStringLiteral("Caminhão"));
        }
        EXPECT_EQ(campo("PLACA") + QLatin1Char('|') + campo("UF_PLACA"),
                  QString::fromLatin1(c.placa) + QLatin1Char('|') + QString::fromLatin1(c.uf));
        EXPECT_EQ(mensagens(), QStringList());
    }
    // Without the vehicle lookup the step says so and the plate stays.
    nota().fieldByName("ESTADO_CLIENTE").setAsString(QStringLiteral("SP"));
    digita("edttransportadora", QStringLiteral("18"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A tela \"Consulta dos Veículos da Transportadora\" ainda não está "
                                                      "disponível nesta versão do sistema. Esta etapa foi deixada de lado.")});
    // A carrier that names a re-dispatch carrier brings it; one without leaves it.
    digita("edttransportadora", QStringLiteral("17"));
    // Carrier 17 names 16 as its re-dispatch carrier, so code and name are both filled in.
    EXPECT_EQ(campo("TRANSP_REDESPACHO") + QLatin1Char('|') + campo("NOME_TRANSP_REDESPACHO"), QStringLiteral("16|RAPIDO SUL"));
    digita("edttransportadora", QStringLiteral("16"));
    // Carrier 16 names none, and the 16 brought by the previous carrier stays where it was.
    EXPECT_EQ(campo("NOME_TRANSPORTADORA") + QLatin1Char('|') + campo("TRANSP_REDESPACHO"), QStringLiteral("RAPIDO SUL|16"));
    // Someone who is no carrier is refused with the vehicle.
    digita("edttransportadora", QStringLiteral("20"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: CLIENTE COMPLETO não está configurado como Transportadora. Verifique...")});
    // The three columns are joined because all of them have to be empty: refusing the carrier also
    // takes away the plate.
    EXPECT_EQ(campo("TRANSPORTADORA") + campo("NOME_TRANSPORTADORA") + campo("PLACA"), QString());
}

TEST_F(CabecalhoJanelaTest, ASeriesOfAnotherKindBecomesTheKindsOwnAndANewInvoiceStarts) {
    empresa("SERIE_NOTA_FISCAL_VENDA = '1', SERIE_NF_CONSUMIDOR = 2, SERIE_NOTA_FISCAL_SERVICO = '3'");
    // These two invoices set the numbering that the cases expect: the last number in series 1 is
    // 5, so the next is 6, and in series 7 it is 3, so the next is 4.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS) "
            "VALUES (1, 1, 5, 'NF', '1', 'NFE Pendente')");
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, STATUS) "
            "VALUES (1, 7, 3, 'NF', '1', 'NFE Pendente')");
    abre(QStringLiteral("NFe"));
    const struct {
        const char *serie, *serie_mostrada, *numero;
    } casos[] = {
        {"2", "1", "6"},  // the NFC-e series: the NF-e one, numbered anew
        {"3", "1", "6"},
        {"7", "7", "4"},  // another series of the company's own: its next number
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        // Here the focus moves on to the customer's box. Series 2 and 3 belong to consumer and
        // service invoices, so the window, opened for an NF-e, puts its own series 1 back and
        // shows number 6.
        digita("edtserie", QString::fromLatin1(c.serie), "edtcliente");
        EXPECT_EQ(d->texto(QStringLiteral("edtserie")), QString::fromLatin1(c.serie_mostrada));
        EXPECT_EQ(d->texto(QStringLiteral("edtnumero")), QString::fromLatin1(c.numero));
        // State 1 is a new invoice, so changing the series never leaves a stored one open for
        // changes.
        EXPECT_EQ(j->estado_registro_nota(), 1);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(CabecalhoJanelaTest, PlatesFollowTheCustomersStateAndLeftValuesReworkTheirTotals) {
    // With this option on, taking a customer first goes through the financial situation, whose
    // windows have to be registered before the code is typed.
    empresa("CONSULTA_HISTORICO_CLIENTE = '2'");
    executa("INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO, INSCRICAO_ESTADUAL, LEGISLACAO) VALUES (1, 'SP', '110042490114', 7)");
    registra_telas_situacao_financeira();
    abre(QStringLiteral("NFe"));
    // The financial situation opens, finds nothing against the customer and lets it be taken.
    texto_retorno.clear();
    comJanelas([&] { cliente(QStringLiteral("20")); });
    // The text was emptied just before, so "ok" can only have been written while this customer was
    // being taken.
    EXPECT_EQ(texto_retorno, QStringLiteral("ok"));
    EXPECT_EQ(mensagens(), QStringList{});
    EXPECT_EQ(campo("CLIENTE"), QStringLiteral("20"));
    // The company's registration in the customer's state comes with it.
    EXPECT_EQ(campo("INSCRICAO_ESTADUAL_ST") + QLatin1Char('|') + campo("LEGISLACAO_ST"), QStringLiteral("110042490114|7"));
    // The plate boxes and their button follow the state alone: open for the company's own state
    // and for abroad (EX), closed for another state.
    const struct {
        const char* estado;
        bool placas;
    } casos[] = {{"SP", true}, {"BA", false}, {"EX", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        nota().fieldByName("ESTADO_CLIENTE").setAsString(QString::fromLatin1(c.estado));
        for (const char* nome : {"edtplaca", "edtuf_placa", "edtplaca_reboque", "edtuf_placa_reboque", "sbplaca"}) {
            EXPECT_EQ(d->habilitado(QString::fromLatin1(nome)), c.placas) << nome;
        }
    }
    // Leaving the freight works the invoice total out again with the value typed; the ISS rate its value.
    nota().fieldByName("TOTAL_PRODUTO").setValue(100.0);
    nota().fieldByName("VALOR_DESCONTO").setValue(5.0);
    digita("edtvalor_frete", QStringLiteral("12,5"));
    // 100 of products, less 5 of discount, plus 12.50 of freight: 107.5.
    EXPECT_EQ(campo("TOTAL_NOTA"), QStringLiteral("107.5"));
    // An empty freight counts as 0.
    auto* frete = d->controle<QLineEdit>(QStringLiteral("edtvalor_frete"));
    d->foca(QStringLiteral("edtvalor_frete"));
    frete->selectAll();
    QTest::keyClick(frete, Qt::Key_Backspace);
    d->foca(QStringLiteral("edtnome_contato"));
    EXPECT_EQ(campo("TOTAL_NOTA"), QStringLiteral("95"));
    nota().fieldByName("BASE_ISS").setValue(1000.0);
    digita("edtaliquota_iss", QStringLiteral("2,5"));
    // 2.5% of the base of 1000 is 25.
    EXPECT_EQ(campo("VALOR_ISS"), QStringLiteral("25"));
}

// Freight, insurance and expenses left as they were stay as stored, whatever text shows them;
// a typed value is read, and a text that is no number is said and changes nothing.
TEST_F(CabecalhoJanelaTest, AValueLeftUntouchedStaysAsStoredAndATypedOneIsRead) {
    abre(QStringLiteral("NFe"));
    nota().fieldByName("TOTAL_PRODUTO").setValue(100.0);
    // The stored values carry more decimals than two, so a box that wrote its text back on leaving
    // would change them. A null `digitado` just enters and leaves the box. For "7,5" the comma is
    // the decimal sign, and "abc" gives the warning while 3.125 stays.
    const struct {
        const char* edit;
        const char* coluna;
        double guardado;
        const char* digitado;  // null: entered and left untouched
        double esperado;
        QStringList avisos;
    } casos[] = {
        {"edtvalor_frete", "VALOR_FRETE", 10.125, nullptr, 10.125, {}},
        {"edtvalor_seguro", "VALOR_SEGURO", 2.0 / 3.0, nullptr, 2.0 / 3.0, {}},
        {"edtvalor_despesa", "VALOR_DESPESA", 1234.5678901234567, nullptr, 1234.5678901234567, {}},
        {"edtvalor_frete", "VALOR_FRETE", 10.125, "7,5", 7.5, {}},
        {"edtvalor_despesa", "VALOR_DESPESA", 3.125, "abc", 3.125,
         {QStringLiteral("Atenção: 'abc' não é um número válido. Verifique...")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + (c.digitado ? c.digitado : "-"));
        // The three values are set to zero before each case, so that the total rests on the
        // products and on the one value being tried.
        for (const char* coluna : {"VALOR_FRETE", "VALOR_SEGURO", "VALOR_DESPESA"}) {
            nota().fieldByName(coluna).setValue(0.0);
        }
        nota().fieldByName(c.coluna).setValue(c.guardado);
        if (c.digitado) {
            digita(c.edit, QString::fromLatin1(c.digitado));
        } else {
            d->foca(QString::fromLatin1(c.edit));
            d->foca(QStringLiteral("edtnome_contato"));
        }
        EXPECT_EQ(mensagens(), c.avisos);
        // Compared exactly, with no tolerance, because even a tiny rounding would mean that the
        // value had been written again.
        EXPECT_EQ(nota().fieldByName(c.coluna).asFloat(), c.esperado);
        // The total, unlike the value itself, is rounded to cents: with a freight of 10.125 it is
        // 110.125, which becomes 110.13.
        EXPECT_DOUBLE_EQ(nota().fieldByName("TOTAL_NOTA").asFloat(), std::round((100.0 + c.esperado) * 100) / 100);
    }
}

TEST_F(CabecalhoJanelaTest, TheReferencedModelLaysTheGridOutAndAPastedKeyKeepsItsDigits) {
    // UPDATE OR INSERT works whether or not the test database already has the model, so the
    // description is the expected one in both cases.
    for (const char* m : {"UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2D', 'CUPOM FISCAL', '1')",
                          "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('04', 'NOTA DE PRODUTOR', '1')",
                          "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')"}) {
        executa(m);
    }
    abre(QStringLiteral("NFe"));
    QTableView* grade = j->tabela(Tfrmmov_nota_fiscal_venda::GradeReferenciada);
    // Each digit is the index of a column left visible. "2d" in small letters finds model 2D and
    // shows columns 8 and 9; model 04 shows one column more than 01, the fifth. The unregistered
    // 99 gets the same layout as 01 and brings the one message checked at the end. Model 55 comes
    // last, because the grid must be showing the key, column 0, for the paste that follows.
    const struct {
        const char *modelo, *colunas;  // the columns shown, 0 to 9
    } casos[] = {
        {"2d", "89"}, {"04", "1234567"}, {"01", "123467"}, {"99", "123467"}, {"55", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        digita("edtmodelo_nota_referenciada", QString::fromLatin1(c.modelo));
        // Collects the indexes of the visible columns in order, so the whole layout is compared as
        // one short text.
        QString mostradas;
        for (int i = 0; i < 10; ++i) {
            if (!grade->isColumnHidden(i)) {
                mostradas += QString::number(i);
            }
        }
        EXPECT_EQ(mostradas, QString::fromLatin1(c.colunas));
    }
    EXPECT_EQ(campo("MODELO_NOTA_REFERENCIADA"), QStringLiteral("55"));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_modelo_nota_referenciada")), QStringLiteral("NF-E"));
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Chave da NFe"));
    // Ctrl+V in the grid: a row with the key's 44 digits in groups of four.
    const QString k = QStringLiteral("35240199888777000166550030000000771000000010");
    // The key is broken by a dot after 10 digits and a dash after 30 (10 + 20 + 14 = 44), so the
    // paste has to drop whatever isn't a digit.
    QGuiApplication::clipboard()->setText(k.left(10) + QStringLiteral(".") + k.mid(10, 20) + QStringLiteral("-") + k.mid(30));
    QTest::keyClick(grade, Qt::Key_V, Qt::ControlModifier);
    auto& r = j->nota().cdsit_nota_venda_referenciada;
    // The paste leaves its row in editing, and the post completes it before the rows are counted.
    r.post();
    EXPECT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(),
              QStringLiteral("3524 0199 8887 7700 0166 5500 3000 0000 7710 0000 0010"));
    // Only the model nobody registered was said.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Modelo não Informado ou Inexistente. Verifique...")});
}

TEST_F(CabecalhoJanelaTest, TheProducersBoxTakesModel04AndAReturnLendsItsYearToTheWindow) {
    empresa("CNPJ_CPF = '11.222.333/0001-81'");
    executa("UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('04', 'NOTA DE PRODUTOR', '1')");
    // This key belongs to the company itself: the digits after the first six are the CNPJ set
    // above, and further on come model 55, series 001 and number 58, the same as the invoice
    // stored next.
    const QString propria = QStringLiteral("35240111222333000181550010000000581000000010");
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS, "
            "IDENTIFICACAO_ARQUIVO_XML_NFE) VALUES (1, 1, 58, 'NF', '1', '2017-03-10', 'NFE Autorizada', '" +
            propria.toStdString() + "-nfe.xml')");
    abre(QStringLiteral("NFe"));
    // Ticking the box in the window goes through the flag's handler: the producer's model comes with it.
    d->clica(QStringLiteral("cbnota_fiscal_produtor"));
    EXPECT_EQ(campo("NOTA_FISCAL_PRODUTOR"), QStringLiteral("2"));
    EXPECT_EQ(campo("MODELO_NOTA_REFERENCIADA"), QStringLiteral("04"));
    EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_modelo_nota_referenciada")), QStringLiteral("NOTA DE PRODUTOR"));
    // A second click takes the tick off, and the model has to go with it: the column is null
    // again, not left at 04.
    d->clica(QStringLiteral("cbnota_fiscal_produtor"));
    EXPECT_EQ(campo("NOTA_FISCAL_PRODUTOR"), QStringLiteral("1"));
    EXPECT_TRUE(nota().fieldByName("MODELO_NOTA_REFERENCIADA").isNull());

    // A return of the company's own invoice: the window reads the year its referenced rows keep.
    EXPECT_EQ(j->ano_nota_referenciada(), 0);
    // The model is set to 55 and the purpose to a return before the paste, since these are what
    // make the pasted key count as a return of an earlier NF-e.
    digita("edtmodelo_nota_referenciada", QStringLiteral("55"));
    nota().fieldByName("FINALIDADE_EMISSAO_NFE").setAsString(QStringLiteral("Devolução"));
    QGuiApplication::clipboard()->setText(propria);
    QTest::keyClick(j->tabela(Tfrmmov_nota_fiscal_venda::GradeReferenciada), Qt::Key_V, Qt::ControlModifier);
    j->nota().cdsit_nota_venda_referenciada.post();
    // The key itself says 24 for the year, while the invoice was stored with an emission date in
    // 2017. Getting 2017 shows that the year was read from the company's stored invoice and not
    // from the digits of the key.
    EXPECT_EQ(j->ano_nota_referenciada(), 2017);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(CabecalhoJanelaTest, F4InTheExtraObservationsAppendsEachLegislationChosen) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 7, 'ISENTO CONF. RICMS', 'Venda')");
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 9, 'DIFERIMENTO ART. 5', 'Venda')");
    abre(QStringLiteral("NFe"));
    for (const int legislacao : {7, 0, 9}) {
        TelaSubstituta consulta(QStringLiteral("frmcons_legislacao"), legislacao);
        d->foca(QStringLiteral("mmobservacao_extra"));
        QTest::keyClick(d->achaControle(QStringLiteral("mmobservacao_extra")), Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    // Each description is added after what was there and ends in a carriage return, so the second
    // doesn't replace the first.
    EXPECT_EQ(campo("OBSERVACAO_EXTRA"), QStringLiteral("ISENTO CONF. RICMS\rDIFERIMENTO ART. 5\r"));
}

// F3 in the customer's code opens the person registration itself: on a new person while the
// field is empty, on the invoice's customer once one is chosen. What other windows left in the
// opening globals (a person handed over, the flag with which the menu opens registrations on
// their lookup) does not steer it.
TEST_F(CabecalhoJanelaTest, F3InTheCustomerOpensTheRegistrationOnANewPersonOrOnTheCustomer) {
    const catalogos::Membro pessoa = pessoa::membro_pessoa();
    registerScreen(pessoa.cadastro.tela, pessoa.cadastro.titulo, pessoa.fabrica_cadastro);
    // The destructor runs even when an ASSERT leaves the test early, so neither the registered
    // screen nor the raised flag reaches the next test. It keeps its own copy of the name.
    struct Desfaz {
        QString tela;
        ~Desfaz() {
            unregisterScreen(tela);
            mostra_botao_novo_consulta = false;
        }
    } desfaz{pessoa.cadastro.tela};
    // The people above were written past the registration's numbering: it numbers after them.
    executa("CREATE OR ALTER SEQUENCE " + nome_gerador_tabela(banco(), QStringLiteral("CAD_PESSOA")).toStdString() +
            " START WITH 100");
    // Opened on its lookup, the registration would take the person the lookup answers.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 1);
    abre(QStringLiteral("NFe"));
    struct Caso {
        const char* cliente;  // typed before F3; empty: none
        const char* codigo;   // what the registration shows
        const char* nome;
    };
    // The empty case has to come first, since the customer typed in the second one stays on the
    // invoice. A null `codigo` means that a new person is expected, whose number isn't known
    // beforehand.
    const Caso casos[] = {{"", nullptr, ""}, {"20", "20", "CLIENTE COMPLETO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(*c.cliente ? c.cliente : "empty");
        if (*c.cliente) {
            digita("edtcliente", QString::fromLatin1(c.cliente));
            ASSERT_EQ(campo("CLIENTE"), QString::fromLatin1(c.cliente));
        }
        // Both globals are set again in each pass, as the windows opened in between may change
        // them. Person 3 is neither of the answers expected, so it would show up at once if the
        // window used it.
        cliente_selecionado = 3;
        mostra_botao_novo_consulta = true;
        QString codigo, nome;
        // Code and name are read by the script while the registration is open, because its boxes
        // are gone once comJanelas returns.
        const QStringList abertas = comJanelas(
            [&] {
                d->foca(QStringLiteral("edtcliente"));
                d->tecla(Qt::Key_F3);
            },
            {[&](Driver& p) {
                codigo = p.texto(QStringLiteral("edtcadastro"));
                nome = p.texto(QStringLiteral("edtnome"));
            }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_pessoa")});
        // The lookup is registered and ready to answer with person 1, so a count of zero shows
        // that the registration was not opened on it.
        EXPECT_EQ(consulta.aberturas, 0);
        EXPECT_EQ(nome, QString::fromLatin1(c.nome));
        if (c.codigo) {
            EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        } else {
            // The code a new person would take: no person of the company has it.
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CADASTRO = %1").arg(codigo.toInt())),
                      QStringList{QStringLiteral("0")})
                << "code " << codigo.toStdString();
        }
        // The registration puts its own title in this global while it is open; on returning, the
        // invoice window's title has to be back.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// F3 in the salesman, agreement, carrier and re-dispatch codes opens the person registration on a
// new person, whatever flag a window opened from the menu left asking it to open on its lookup.
TEST_F(CabecalhoJanelaTest, F3InTheOtherPersonCodesOpensTheRegistrationOnANewPerson) {
    const catalogos::Membro pessoa = pessoa::membro_pessoa();
    registerScreen(pessoa.cadastro.tela, pessoa.cadastro.titulo, pessoa.fabrica_cadastro);
    struct Desfaz {
        QString tela;
        ~Desfaz() {
            unregisterScreen(tela);
            mostra_botao_novo_consulta = false;
        }
    } desfaz{pessoa.cadastro.tela};
    // The fixture wrote its people with fixed codes, up to 23 here, without using the sequence.
    // Starting it at 100 keeps the number offered to a new person clear of them.
    executa("CREATE OR ALTER SEQUENCE " + nome_gerador_tabela(banco(), QStringLiteral("CAD_PESSOA")).toStdString() +
            " START WITH 100");
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 1);
    abre(QStringLiteral("NFe"));
    // None of these boxes holds a code at this point, and each one has to lead to the same
    // registration on a new person.
    for (const char* edit : {"edtvendedor", "edtconvenio", "edttransportadora", "edtredespacho"}) {
        SCOPED_TRACE(edit);
        mostra_botao_novo_consulta = true;
        // The question marks show whether the script ran: without it the name would still be "?"
        // and not the empty text expected.
        QString codigo = QStringLiteral("?"), nome = QStringLiteral("?");
        const QStringList abertas = comJanelas(
            [&] {
                d->foca(QString::fromLatin1(edit));
                d->tecla(Qt::Key_F3);
            },
            {[&](Driver& p) {
                codigo = p.texto(QStringLiteral("edtcadastro"));
                nome = p.texto(QStringLiteral("edtnome"));
            }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_pessoa")});
        EXPECT_EQ(consulta.aberturas, 0);
        EXPECT_EQ(nome, QString());
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA WHERE CADASTRO = %1").arg(codigo.toInt())),
                  QStringList{QStringLiteral("0")})
            << "code " << codigo.toStdString();
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}


// The administrator who lets a customer through the financial situation is recorded on the
// invoice; a customer taken without one records nobody.
TEST_F(CabecalhoJanelaTest, TheAdministratorWhoReleasedTheFinancialSituationIsRecorded) {
    // The first option opens the financial situation when a customer is taken; the second asks for
    // an administrator's password to get past what it finds.
    empresa("CONSULTA_HISTORICO_CLIENTE = '2', USA_SENHA_RESTRICAO_FINANCEIRA = '2'");
    // A title overdue for longer than the customer's rule allows.
    executa("UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_DIAS_ATRASO = '2', CLI_QUANTIDADE_DIAS_ATRASO = 1 "
            "WHERE CADASTRO = 20");
    // The title fell due in February 2000 and the customer's rule allows one day of delay, so it
    // is overdue whatever the date on which the test runs.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA) VALUES "
            "(1, 'RT', 'RT', 20, 1, 1, '1', 1, '2000-01-01', '2000-02-01', 50, 50, 50, 'VENDA', '1', '1')");
    registra_telas_situacao_financeira();
    abre(QStringLiteral("NFe"));
    // "Sim": the situation is looked at, then let through with an administrator's password.
    messages().answers.push_back(true);
    QStringList senhas;
    // The password dialog opens from inside the financial situation, so its script runs in a
    // second comJanelas, nested in the script of the first window. The names of both levels are
    // kept apart and checked separately.
    const auto libera = [&senhas](Driver& s) {
        senhas = comJanelas([&s] { s.clica(QStringLiteral("btncontinuar")); },
                            {[](Driver& senha) {
                                senha.digita(QStringLiteral("edtsenha"), QStringLiteral("Modelo-de-Teste-1"));
                                senha.clica(QStringLiteral("btnok"));
                            }});
    };
    EXPECT_EQ(comJanelas([&] { digita("edtcliente", QStringLiteral("20")); }, {libera}),
              QStringList{QStringLiteral("frmcons_situacao_financeira_cliente")});
    EXPECT_EQ(senhas, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_EQ(campo("CLIENTE"), QStringLiteral("20"));
    EXPECT_EQ(campo("USUARIO_SENHA_PREVENCAO"), QStringLiteral("1"));
    // The administrator is copied to the invoice and the global goes back to 0, so the release
    // isn't carried over to the next customer.
    EXPECT_EQ(usuario_prevencao, 0);
    // Without the financial situation nobody releases anything.
    empresa("CONSULTA_HISTORICO_CLIENTE = '1'");
    // A leftover administrator is planted on purpose: with the financial situation turned off,
    // customer 23 must be taken with 0 and not with this 1.
    usuario_prevencao = 1;
    cliente(QStringLiteral("23"));
    EXPECT_EQ(campo("CLIENTE"), QStringLiteral("23"));
    EXPECT_EQ(campo("USUARIO_SENHA_PREVENCAO"), QStringLiteral("0"));
}


TEST_F(CabecalhoJanelaTest, ThePlanoContasBoxKeepsTheWholeAccountCodeAsTheChartStoresIt) {
    executaTexto("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '03.01.01.01.001', 'VENDAS', 'Analítico', 'Receita')");
    abre(QStringLiteral("NFe"));
    // The account's box is on the financial tab, which is brought to the front so that the box can
    // take the focus.
    j->selecionaAba(Aba::Financeiro);
    // Typed as the chart's other code boxes take it: its digits alone, or with its dots.
    for (const char* digitado : {"03010101001", "03.01.01.01.001"}) {
        SCOPED_TRACE(digitado);
        // The box is emptied between the two forms; otherwise the second pass could succeed on the
        // value left by the first.
        digita("edtplano_contas", QString(), "edtcentro_custo");
        digita("edtplano_contas", QString::fromLatin1(digitado), "edtcentro_custo");
        // Both forms end up as the chart stores the code, 03.01.01.01.001: the 11 digits typed
        // alone get their dots back, and none of them is cut off.
        EXPECT_EQ(campo("PLANO_CONTAS"), QStringLiteral("03.01.01.01.001"));
        EXPECT_EQ(d->texto(QStringLiteral("edtplano_contas")), QStringLiteral("03.01.01.01.001"));
        EXPECT_EQ(d->texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("VENDAS"));
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(CabecalhoJanelaTest, ACodeTypedThatNothingHoldsIsReportedAndTheFocusStaysOnItsBox) {
    executaTexto("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'VENDAS')");
    abre(QStringLiteral("NFe"));
    // A good customer is taken first, so that every later case can check that a wrong code
    // elsewhere leaves the customer untouched.
    cliente(QStringLiteral("20"));
    mensagens();
    const auto inexistente = [](const char* rotulo) {
        return QStringLiteral("Atenção: ") + QString::fromUtf8(rotulo) + QStringLiteral(" não Informado ou Inexistente. Verifique...");
    };
    // Each case names the box, what is typed, the tab to bring forward if the box is on one, and
    // the column with the value expected in it. The unknown customer comes last because it empties
    // the customer that the cases before it check.
    const struct {
        const char* caixa;
        const char* digitado;
        std::optional<Aba> aba;
        const char* coluna;
        const char* guardado;
        QString mensagem;  // empty: none
    } casos[] = {
        {"edtvendedor", "999", {}, "VENDEDOR", "", inexistente("Vendedor")},
        {"edtnatureza_operacao_01", "9999", {}, "NATUREZA_OPERACAO_01", "", inexistente("1º CFOP")},
        {"edttransportadora", "999", Aba::Transportadora, "TRANSPORTADORA", "", inexistente("Transportadora")},
        {"edtcentro_custo", "99", Aba::Financeiro, "CENTRO_CUSTO", "", inexistente("Centro Custo")},
        {"edtinstrucao_cobranca", "99", Aba::Financeiro, "INSTRUCAO_COBRANCA", "", inexistente("Inst. Cobrança")},
        {"edtplano_contas", "09090909099", Aba::Financeiro, "PLANO_CONTAS", "", inexistente("Plano Contas")},
        // A code that exists is taken without a word; one refused for what it is says only why.
        {"edtcentro_custo", "3", Aba::Financeiro, "CENTRO_CUSTO", "3", QString()},
        {"edtvendedor", "20", {}, "VENDEDOR", "",
         QStringLiteral("Atenção: CLIENTE COMPLETO não está configurado como Vendedor. Verifique...")},
        {"edttransportadora", "20", Aba::Transportadora, "TRANSPORTADORA", "",
         QStringLiteral("Atenção: CLIENTE COMPLETO não está configurado como Transportadora. Verifique...")},
        {"edtcliente", "999", {}, "CLIENTE", "", inexistente("Cliente")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
        if (c.aba) {
            j->selecionaAba(*c.aba);
        }
        const QString caixa = QString::fromLatin1(c.caixa);
        d->digita(caixa, QString::fromLatin1(c.digitado));
        // The box is left with a real Tab, as a user would, so the test can see whether the window
        // brings the focus back.
        d->tecla(Qt::Key_Tab);
        EXPECT_EQ(campo(c.coluna), QString::fromLatin1(c.guardado));
        // An empty masked box may still show its dots, so they are removed and the blanks trimmed
        // before the text is compared with the stored value.
        EXPECT_EQ(d->texto(caixa).remove(QLatin1Char('.')).trimmed(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // The focus is checked for codes that don't exist. A person who exists but isn't a
        // salesman or a carrier is refused with another message, and where the focus goes then
        // isn't compared.
        if (!c.mensagem.isEmpty() && c.mensagem.contains(QStringLiteral("Inexistente"))) {
            EXPECT_EQ(d->focado(), caixa);
        }
        // Nothing else typed is lost.
        if (qstrcmp(c.coluna, "CLIENTE") != 0) {
            EXPECT_EQ(campo("CLIENTE") + QLatin1Char('|') + campo("NOME_CLIENTE"), QStringLiteral("20|CLIENTE COMPLETO"));
        }
    }
}

}  // namespace cabecalho_janela
}  // namespace zx::test
