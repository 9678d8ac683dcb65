// The invoice header's references: each member by its lookup button, by a typed code and by F3,
// with its seed, flags and test; unknown codes, letters in an integer code, and the members
// with side effects (first nature, carrier and its vehicle, series).
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "sales/cabecalho_nota.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <string>

namespace zx::test {
namespace cabecalho_nota_teste {

// A window holding the invoice header's edits, named and bound as the invoice window has them,
// with the header's references installed.
class Hospedeira : public ui::Janela {
public:
    // Everything hangs on names: each member gets an edit, a button and a bound field derived from
    // one string, and the tests build the same names to reach them. The header is created last,
    // once the widgets and the invoice row exist.
    Hospedeira() {
        // The title matters beyond display: the tests compare it with titulo_tela_atual after a
        // lookup or registration closes, to see that the current screen is this window again.
        setObjectName(QStringLiteral("frmmov_nota_fiscal_venda"));
        setWindowTitle(QStringLiteral("Emissão da Nota Fiscal de Venda"));
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
        nf->abre(0, 0);
        // The bound edits need a current row to write to, so a new one is appended before any edit
        // is linked. Its codes start null, which the first test relies on. Company 1 is the owner
        // of the catalogue rows the tests expect to be accepted.
        nf->cdsnota_fiscal_venda.append();
        nf->cdsnota_fiscal_venda.fieldByName("EMPRESA").setValue(1);
        nf->cdsnota_fiscal_venda.fieldByName("SERIE").setValue(1);
        auto* coluna = new QVBoxLayout(this);
        // One name yields three: "centro_custo" becomes the edit edtcentro_custo, the button
        // sbcentro_custo and the field CENTRO_CUSTO. A new member added here must follow that
        // pattern or be given its own exception below.
        const char* const membros[] = {"cliente",          "vendedor",          "instrucao_cobranca",
                                       "legislacao",       "centro_custo",      "plano_contas",
                                       "natureza_operacao_01", "natureza_operacao_02", "tabela_preco_venda",
                                       "modalidade_frete", "indicador_forma_pagamento", "convenio",
                                       "redespacho", "transportadora"};
        for (const char* m : membros) {
            auto* linha = new QHBoxLayout;
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(m));
            const QString campo = QString::fromLatin1(m).toUpper();
            // The carrier for redispatch is the one member whose field isn't its name in capitals:
            // edtredespacho is bound to TRANSP_REDESPACHO.
            ui::ligaEdit(e, nf->cdsnota_fiscal_venda,
                         (campo == QLatin1String("REDESPACHO") ? QStringLiteral("TRANSP_REDESPACHO") : campo).toStdString());
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("sb") + QString::fromLatin1(m));
            linha->addWidget(e);
            linha->addWidget(b);
            coluna->addLayout(linha);
        }
        // Names the invoice row keeps, and those only shown.
        for (const char* c : {"NOME_CLIENTE", "NOME_VENDEDOR", "PERCENTUAL_COMISSAO", "OBSERVACAO_LEGISLACAO",
                              "DESCRICAO_NATUREZA_OPERACAO_01", "DESCRICAO_NATUREZA_OPERACAO_02", "NOME_TRANSPORTADORA",
                              "NOME_TRANSP_REDESPACHO", "PLACA", "SERIE"}) {
            auto* e = new QLineEdit(this);
            // Here the derivation runs the other way, from field to edit: NOME_CLIENTE gives
            // edtnome_cliente.
            e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(c).toLower());
            ui::ligaEdit(e, nf->cdsnota_fiscal_venda, c);
            coluna->addWidget(e);
        }
        // These descriptions have no field bound to them here, so a test can only read them from
        // the box. That is why the test tables name a box for some members and a field for others.
        for (const char* c : {"edtdescricao_instrucao_cobranca", "edtdescricao_centro_custo", "edtdescricao_plano_contas",
                              "edtdescricao_tabela_preco_venda", "edtdescricao_modalidade_frete",
                              "edtdescricao_indicador_forma_pagamento", "edtnome_convenio"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(c));
            e->setReadOnly(true);
            coluna->addWidget(e);
        }
        auto* placa = new QToolButton(this);
        placa->setObjectName(QStringLiteral("sbplaca_transportadora"));
        coluna->addWidget(placa);
        abas = new QTabWidget(this);
        for (const char* t : {" Dados da Importação ", " Produtos ", " Serviços ", " Transportadora ",
                              " Nota Fiscal Referenciada ", " Informações Adicionais "}) {
            // The captions are UTF-8 and padded with spaces. The tab keeps the padding, while its
            // object name is trimmed: " Produtos " is named "Produtos".
            auto* p = new QWidget(abas);
            p->setObjectName(QString::fromUtf8(t).trimmed());
            abas->addTab(p, QString::fromUtf8(t));
        }
        coluna->addWidget(abas);
        // The lambda captures the window and reads editavel at each call, so a test can flip the
        // flag after construction and have the header see it.
        cabecalho = new CabecalhoNota(this, *nf, [this] { return editavel; });
    }
    // The members are destroyed before the base class, and it is the QWidget base that would
    // delete the children. Left to that order, nf would go first and the edits would still be
    // bound to its dataset, hence the explicit deletion while nf is alive.
    ~Hospedeira() override {
        // The bound edits go before the invoice they show.
        delete cabecalho;
        // Direct children only, because each one deletes its own descendants; a recursive list
        // would also hold pointers to objects already gone. The header is deleted before the list
        // is taken, so it can't be in it.
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }
    // Counts from 0 in the order the tabs were added, so aba(1) is "Produtos".
    QString aba(int i) const { return abas->tabText(i).trimmed(); }

    // Owned here and declared as a member, so it outlives the destructor's body, where the widgets
    // bound to it are deleted.
    std::unique_ptr<NotaFiscalVenda> nf;
    // A plain pointer that this window owns and deletes itself, ahead of the edits.
    CabecalhoNota* cabecalho = nullptr;
    QTabWidget* abas = nullptr;
    bool editavel = true;
};

// Each test gets fresh catalogue rows, one window with a new invoice, and a driver that clicks and
// types in it. The tests then check the invoice row, the boxes and the messages.
class CabecalhoNotaTest : public NotaVendaTest {
protected:
    // The order is rows, window, driver: the driver takes the window's pointer, and the lookups
    // need the rows. The base SetUp comes first because the plain UPDATE statements below only
    // change rows already there, such as persons 1 and 2.
    void SetUp() override {
        NotaVendaTest::SetUp();
        // Most catalogues get a row that passes and others that must be refused. Accounts show it
        // best: 3.1.01 is analytic revenue, 3.1 is refused as synthetic, and 4.1.01 is an expense,
        // refused or accepted by the kind of invoice. Freight and payment have a row with code 0,
        // so a real zero can be told from no code.
        const char* sql[] = {
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)",
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (11, 'SALVADOR', 'BA', 1058)",
            "UPDATE CAD_PESSOA SET CIDADE = 10, TIPO_CLIENTE = '2' WHERE CADASTRO = 1",
            "UPDATE CAD_PESSOA SET CIDADE = 11, TIPO_CLIENTE = '2' WHERE CADASTRO = 2",
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'PROTESTAR EM 5 DIAS')",
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 4, 'DE OUTRA EMPRESA')",
            "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 7, 'ISENTO CONF. RICMS', 'Venda')",
            "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 8, 'CREDITO DE COMPRA', 'Compra')",
            "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_LANCAMENTO) VALUES (1, 9, 'OUTRO USO', 'Outros')",
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'LOJA')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '3.1.01', 'VENDAS', 'Analítico', 'Receita')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '3.1', 'RECEITAS', 'Sintético', 'Receita')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
            "VALUES (1, '4.1.01', 'COMPRAS', 'Analítico', 'Despesa')",
            "INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, DESCRICAO, EMISSAO) VALUES (1, 2, 'ATACADO', '2026-01-01')",
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE) VALUES (0, 'POR CONTA DO EMITENTE', 1) MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_MODALIDADE_FRETE (CADASTRO, DESCRICAO, INDICADOR_TIPO_FRETE) VALUES (9, 'SEM FRETE', 1) MATCHING (CADASTRO)",
            "UPDATE OR INSERT INTO CAD_INDICADOR_FORMA_PAGAMENTO (CADASTRO, DESCRICAO, INDICADOR_TIPO_PAGAMENTO) VALUES (0, 'A VISTA', 0) MATCHING (CADASTRO)",
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, DESCRICAO_NOTA_FISCAL, TIPO, DEVOLUCAO, LEGISLACAO, "
            "MOVIMENTA_ESTOQUE) VALUES (1, '1202', 'DEVOLUCAO DE VENDA', 'DEVOLUCAO', 'Entrada', '2', 7, '2')",
            "UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'VENDA', DESCRICAO_NOTA_FISCAL = 'VENDA DE MERCADORIA', TIPO = 'Saída', "
            "DEVOLUCAO = '1' WHERE CADASTRO IN ('5102', '5101', '3102')",
        };
        // Run in list order, so cities 10 and 11 exist by the time persons 1 and 2 point to them.
        for (const char* s : sql) {
            executaTexto(s);
        }
        // Persons 12 to 15 each hold a single role, so that a code can be right for one member and
        // wrong for another. Person 13's commission has three decimals, 2.567, to make the
        // rounding visible, and person 14 sells only for company 2.
        pessoa(12, "NOME, TIPO_CLIENTE", "'SO CLIENTE', '2'");
        pessoa(13, "NOME, TIPO_VENDEDOR, VEN_COMISSAO", "'VENDEDOR DA CASA', '2', 2.567");
        pessoa(14, "NOME, TIPO_VENDEDOR, VEN_EMPRESA", "'VENDEDOR DE FORA', '2', 2");
        pessoa(15, "NOME, TIPO_CONVENIO", "'CONVENIO SAUDE', '2'");
        transportadoras();
        h = std::make_unique<Hospedeira>();
        h->show();
        d = std::make_unique<Driver>(h.get());
        // Anything said while the window was being built is dropped, since the tests compare the
        // exact messages of their own steps.
        messages().shown.clear();
    }
    // The reverse of SetUp: the driver goes before the window it points to, and the window, with
    // its invoice and datasets, before the base fixture is taken down. The fiscal model is a
    // global, cleared so that it doesn't carry over to the next test.
    void TearDown() override {
        d.reset();
        h.reset();
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // Reads the invoice row, not the edit. An unset field comes back as an empty string, so a test
    // that must tell null from empty asks the field itself.
    QString nota(const char* c) { return h->nf->cdsnota_fiscal_venda.fieldByName(c).asString(); }
    // A code typed into the member's edit and confirmed with Enter.
    void digita(const QString& membro, const QString& texto) {
        // Typing alone isn't enough for these tests: the Enter that follows is what confirms the
        // code, and the checks come after it.
        d->digita(QStringLiteral("edt") + membro, texto);
        d->tecla(Qt::Key_Return);
    }
    std::unique_ptr<Hospedeira> h;
    std::unique_ptr<Driver> d;
};

// What a member's code, its name and the box or field of that name show.
struct Esperado {
    const char* campo;
    const char* nome_em;  // "edt..." box or field name
};

// Each member goes through four steps on the same invoice: a lookup closed without a choice, one
// that answers, a second one closed without a choice, and an unknown typed code. The order
// matters, as the third step needs the name left by the second and the last has something to
// empty.
TEST_F(CabecalhoNotaTest, EveryMemberTakesItsCodeByButtonWithItsSeedAndFlagsAndEmptiesOnAnUnknownTypedCode) {
    executa("UPDATE CAD_PESSOA SET TIPO_VENDEDOR = '2', VEN_COMISSAO = 2.567 WHERE CADASTRO = 13");
    // Set straight in the field, without loading a customer; it is the text the agreement's lookup
    // must be seeded with.
    h->nf->cdsnota_fiscal_venda.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("FULANO"));
    const struct {
        const char *membro, *consulta;
        // The code the lookup answers with. Members with text codes, such as account 3.1.01, leave
        // this at 0 and answer through resposta_texto.
        int resposta;
        const char* resposta_texto;
        // The value that means "closed without a choice". It is 0 for most members, but -1 for
        // freight and payment, where 0 is a code that can be chosen. The test also checks that the
        // lookup is opened with this value already set.
        int nada_escolhido;
        const char *campo, *valor, *nome_em, *nome;
    } casos[] = {
        {"vendedor", "frmcons_pessoa", 13, nullptr, 0, "VENDEDOR", "13", "NOME_VENDEDOR", "VENDEDOR DA CASA"},
        {"instrucao_cobranca", "frmcons_instrucao_cobranca", 3, nullptr, 0, "INSTRUCAO_COBRANCA", "3",
         "edtdescricao_instrucao_cobranca", "PROTESTAR EM 5 DIAS"},
        {"legislacao", "frmcons_legislacao", 7, nullptr, 0, "LEGISLACAO", "7", "OBSERVACAO_LEGISLACAO", "ISENTO CONF. RICMS"},
        {"centro_custo", "frmcons_centro_custo", 5, nullptr, 0, "CENTRO_CUSTO", "5", "edtdescricao_centro_custo", "LOJA"},
        {"plano_contas", "frmcons_plano_contas", 0, "3.1.01", 0, "PLANO_CONTAS", "3.1.01", "edtdescricao_plano_contas", "VENDAS"},
        {"natureza_operacao_02", "frmcons_natureza_operacao", 0, "5102", 0, "NATUREZA_OPERACAO_02", "5102",
         "DESCRICAO_NATUREZA_OPERACAO_02", "VENDA"},
        {"tabela_preco_venda", "frmcons_tabela_preco_venda", 2, nullptr, 0, "TABELA_PRECO_VENDA", "2",
         "edtdescricao_tabela_preco_venda", "ATACADO"},
        {"modalidade_frete", "frmcons_modalidade_frete", 0, nullptr, -1, "MODALIDADE_FRETE", "0", "edtdescricao_modalidade_frete",
         "POR CONTA DO EMITENTE"},
        {"indicador_forma_pagamento", "frmcons_indicador_forma_pagamento", 0, nullptr, -1, "INDICADOR_FORMA_PAGAMENTO", "0",
         "edtdescricao_indicador_forma_pagamento", "A VISTA"},
        {"convenio", "frmcons_pessoa", 15, nullptr, 0, "CONVENIO", "15", "edtnome_convenio", "CONVENIO SAUDE"},
        {"redespacho", "frmcons_pessoa", 16, nullptr, 0, "TRANSP_REDESPACHO", "16", "NOME_TRANSP_REDESPACHO", "RAPIDO SUL"},
    };
    // The prefix decides where the name is read: a lower-case "edt" means a box, anything else a
    // field of the invoice row.
    const auto nome = [this](const char* onde) {
        return QString::fromLatin1(onde).startsWith(QLatin1String("edt")) ? d->texto(QString::fromLatin1(onde)) : nota(onde);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        const QString membro = QString::fromLatin1(c.membro);
        // A lookup closed without a choice changes nothing.
        {
            // The inner block ends this substitute before the answering one is created under the
            // same screen name.
            TelaSubstituta nada(QString::fromLatin1(c.consulta), c.nada_escolhido);
            d->clica(QStringLiteral("sb") + membro);
            EXPECT_EQ(nada.aberturas, 1);
            EXPECT_EQ(nada.codigo_recebido, c.nada_escolhido);
            // Asks for null rather than comparing text, so that a 0 written by mistake to the
            // freight or payment code would show.
            EXPECT_TRUE(h->nf->cdsnota_fiscal_venda.fieldByName(c.campo).isNull());
        }
        TelaSubstituta consulta(QString::fromLatin1(c.consulta), c.resposta,
                                c.resposta_texto ? QString::fromLatin1(c.resposta_texto) : QString());
        d->clica(QStringLiteral("sb") + membro);
        // An assertion, because without an opened lookup there is no answer for the following
        // checks to examine.
        ASSERT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(nota(c.campo), QString::fromLatin1(c.valor));
        EXPECT_EQ(nome(c.nome_em), QString::fromUtf8(c.nome));
        EXPECT_EQ(titulo_tela_atual, h->windowTitle());
        // The seed is the name shown (the agreement's: the customer's name).
        if (membro == QLatin1String("convenio")) {
            EXPECT_EQ(consulta.texto_recebido, QStringLiteral("FULANO"));
        }
        // A second lookup starts from the name now shown.
        TelaSubstituta de_novo(QString::fromLatin1(c.consulta), c.nada_escolhido, c.resposta_texto ? QStringLiteral("") : QString());
        d->clica(QStringLiteral("sb") + membro);
        // The agreement is left out because its seed is the customer's name, not its own. The
        // price table's second seed isn't compared.
        if (membro != QLatin1String("convenio") && membro != QLatin1String("tabela_preco_venda")) {
            EXPECT_EQ(de_novo.texto_recebido, QString::fromUtf8(c.nome));
        }
        EXPECT_EQ(nota(c.campo), QString::fromLatin1(c.valor));
        // A code that no row has empties the code and its name, and is said.
        digita(membro, QStringLiteral("999"));
        EXPECT_EQ(nota(c.campo), QString());
        EXPECT_EQ(nome(c.nome_em), QString());
        const QStringList ditas = mensagens();
        // Exactly one message for the whole case, which also shows that the three lookups before
        // it said nothing.
        ASSERT_EQ(ditas.size(), 1);
        EXPECT_TRUE(ditas[0].endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique..."))) << ditas[0].toStdString();
    }
    // The salesman's case ran first: choosing 13 brought a commission, and the unknown 999 took it
    // back to 0, not to null. None of the later members changed it.
    EXPECT_EQ(nota("PERCENTUAL_COMISSAO"), QStringLiteral("0"));
}

TEST_F(CabecalhoNotaTest, TheLookupsHandTheirRoleFlagsAndFilterAndDoNothingWhileTheInvoiceIsOnlyShown) {
    const struct {
        const char* membro;
        bool clientes, fornecedores, vendedores, transportadoras, convenios;
    } casos[] = {
        {"vendedor", false, false, true, false, false},
        {"convenio", true, false, false, false, true},
        {"redespacho", false, false, false, true, false},
        {"transportadora", false, false, false, true, false},
        {"cliente", true, true, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        // The flags are globals, so they are first set to the opposite of the expected customer
        // flag. For "vendedor" all six start true and the unwanted ones must be cleared; for
        // "cliente" all start false and its three must be set.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = !c.clientes;
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"));
        d->clica(QStringLiteral("sb") + QString::fromLatin1(c.membro));
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_EQ(consulta_clientes, c.clientes);
        EXPECT_EQ(consulta_fornecedores, c.fornecedores);
        EXPECT_EQ(consulta_vendedores, c.vendedores);
        // No member asks for employees, so this one is expected false in every case.
        EXPECT_FALSE(consulta_funcionarios);
        EXPECT_EQ(consulta_transportadoras, c.transportadoras);
        EXPECT_EQ(consulta_convenios, c.convenios);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    }
    // The legislation lookup lists sales texts only, and the filter goes once it closes.
    struct Filtro {
        QString durante;
    } filtro;
    // The filter only exists while the lookup is open, so a screen of the test's own records it at
    // the moment it is created. Reading it after the click would find it already emptied.
    registerScreen(QStringLiteral("frmcons_legislacao"), [&filtro](QWidget* pai) -> std::unique_ptr<QDialog> {
        filtro.durante = filtro_relatorio;
        auto janela = std::make_unique<QDialog>(pai);
        // Fires once the dialog's event loop runs and closes it; otherwise the click would wait on
        // an open dialog. Passing the dialog as context drops the timer if the dialog is destroyed
        // first.
        QTimer::singleShot(0, janela.get(), &QDialog::reject);
        return janela;
    });
    d->clica(QStringLiteral("sblegislacao"));
    // The registered function holds a reference to a local of this test, so it must not stay in
    // the registry.
    unregisterScreen(QStringLiteral("frmcons_legislacao"));
    EXPECT_EQ(filtro.durante, QStringLiteral("Venda"));
    EXPECT_EQ(filtro_relatorio, QString());

    h->editavel = false;
    // Answers with 5, a cost centre that exists, so a lookup opened by mistake would be seen in
    // both the count and the field. The button and F4 are both tried.
    TelaSubstituta centros(QStringLiteral("frmcons_centro_custo"), 5);
    d->clica(QStringLiteral("sbcentro_custo"));
    d->foca(QStringLiteral("edtcentro_custo"));
    d->tecla(Qt::Key_F4);
    EXPECT_EQ(centros.aberturas, 0);
    EXPECT_EQ(nota("CENTRO_CUSTO"), QString());
}

// The rows share one invoice and run in order, each typing a code and checking the field, the name
// and the messages. A refusal empties the code and its name. Legislation 9 is emptied without a
// message, and an empty freight code typed after 0 still ends at 0 with its description.
TEST_F(CabecalhoNotaTest, ATypedCodeGoesThroughItsMembersTestAndLettersAreRefusedKeepingTheCode) {
    const struct {
        const char *membro, *texto, *campo, *valor, *nome_em, *nome, *mensagem;
        // The value of NOTA_FISCAL_ENTRADA, which turns the account test around: with "1", revenue
        // 3.1.01 passes and expense 4.1.01 is refused; with "2" it is the reverse. Rows that don't
        // give it get "1".
        const char* entrada = "1";
    } casos[] = {
        {"vendedor", "13", "VENDEDOR", "13", "NOME_VENDEDOR", "VENDEDOR DA CASA", nullptr},
        {"vendedor", "12", "VENDEDOR", "", "NOME_VENDEDOR", "", "SO CLIENTE não está configurado como Vendedor. Verifique..."},
        // A seller of another company is no one here.
        {"vendedor", "14", "VENDEDOR", "", "NOME_VENDEDOR", "", "Código não Informado ou Inexistente. Verifique..."},
        {"convenio", "12", "CONVENIO", "12", "edtnome_convenio", "SO CLIENTE", nullptr},
        {"convenio", "13", "CONVENIO", "", "edtnome_convenio", "",
         "VENDEDOR DA CASA Não está configurado como Cliente ou Convênio. Verifique..."},
        {"redespacho", "12", "TRANSP_REDESPACHO", "", "NOME_TRANSP_REDESPACHO", "",
         "SO CLIENTE não está configurado como Transportadora. Verifique..."},
        {"redespacho", "16", "TRANSP_REDESPACHO", "16", "NOME_TRANSP_REDESPACHO", "RAPIDO SUL", nullptr},
        {"legislacao", "8", "LEGISLACAO", "", "OBSERVACAO_LEGISLACAO", "",
         "A Legislação Informada Somente é Utilizada na Nota Fiscal de Compra. Verifique..."},
        {"legislacao", "9", "LEGISLACAO", "", "OBSERVACAO_LEGISLACAO", "", nullptr},
        // So is a code of another company's catalogue, and it is said.
        {"instrucao_cobranca", "4", "INSTRUCAO_COBRANCA", "", "edtdescricao_instrucao_cobranca", "",
         "Código não Informado ou Inexistente. Verifique..."},
        {"modalidade_frete", "0", "MODALIDADE_FRETE", "0", "edtdescricao_modalidade_frete", "POR CONTA DO EMITENTE", nullptr},
        {"modalidade_frete", "", "MODALIDADE_FRETE", "0", "edtdescricao_modalidade_frete", "POR CONTA DO EMITENTE", nullptr},
        {"indicador_forma_pagamento", "0", "INDICADOR_FORMA_PAGAMENTO", "0", "edtdescricao_indicador_forma_pagamento", "A VISTA", nullptr},
        {"plano_contas", "3.1.01", "PLANO_CONTAS", "3.1.01", "edtdescricao_plano_contas", "VENDAS", nullptr},
        {"plano_contas", "3.1", "PLANO_CONTAS", "", "edtdescricao_plano_contas", "",
         "O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do Nível "
         "\"Analítico\". Verifique..."},
        {"plano_contas", "4.1.01", "PLANO_CONTAS", "", "edtdescricao_plano_contas", "",
         "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou \"Investimento\".\rSomente é Possível "
         "Lançar Plano de Contas do Tipo \"Receita\". Verifique..."},
        {"plano_contas", "3.1.01", "PLANO_CONTAS", "", "edtdescricao_plano_contas", "",
         "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é Possível Lançar Plano de Contas "
         "do Tipo \"Despesa\" ou \"Investimento\". Verifique...",
         "2"},
        {"plano_contas", "4.1.01", "PLANO_CONTAS", "4.1.01", "edtdescricao_plano_contas", "COMPRAS", nullptr, "2"},
        // The second nature is checked against the customer's state (customer 1 is of SP).
        {"natureza_operacao_02", "6108", "NATUREZA_OPERACAO_02", "", "DESCRICAO_NATUREZA_OPERACAO_02", "",
         "O Cliente CLIENTE SP está cadastrado no estado de SP.\rA Natureza de Operação 6108 somente é utilizada para "
         "Clientes que Residem Fora do Estado de SP"},
        {"natureza_operacao_02", "5102", "NATUREZA_OPERACAO_02", "5102", "DESCRICAO_NATUREZA_OPERACAO_02", "VENDA", nullptr},
    };
    // Customer 1 lives in city 10, in SP, so nature 6108, kept for customers outside the state, is
    // refused while 5102 passes.
    h->nf->cdsnota_fiscal_venda.fieldByName("CLIENTE").setValue(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.membro) + " " + c.texto);
        // Written for every row, before the code is typed, so that a "2" from an account row
        // doesn't reach the rows after it.
        h->nf->cdsnota_fiscal_venda.fieldByName("NOTA_FISCAL_ENTRADA").setAsString(QString::fromLatin1(c.entrada));
        digita(QString::fromLatin1(c.membro), QString::fromLatin1(c.texto));
        EXPECT_EQ(nota(c.campo), QString::fromLatin1(c.valor));
        const QString onde = QString::fromLatin1(c.nome_em);
        EXPECT_EQ(onde.startsWith(QLatin1String("edt")) ? d->texto(onde) : nota(c.nome_em), QString::fromUtf8(c.nome));
        // The whole list is compared: a row without a message must have raised none, and a row
        // with one must have raised just that.
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // The commission comes to two decimals, and goes to 0 with its salesman.
    digita(QStringLiteral("vendedor"), QStringLiteral("13"));
    // 2.567 from person 13's registration is rounded to 2.57.
    EXPECT_EQ(nota("PERCENTUAL_COMISSAO"), QStringLiteral("2.57"));
    digita(QStringLiteral("vendedor"), QStringLiteral("12"));
    EXPECT_EQ(nota("PERCENTUAL_COMISSAO"), QStringLiteral("0"));
    // Takes away the refusal just raised for person 12; left there, it would join the next message
    // compared.
    mensagens();

    // Letters in an integer code: the system's message, and the code stays as it was.
    digita(QStringLiteral("vendedor"), QStringLiteral("13"));
    digita(QStringLiteral("vendedor"), QStringLiteral("1A"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Erro: '1A' não é um valor inteiro válido.")});
    EXPECT_EQ(nota("VENDEDOR") + QLatin1Char('|') + nota("NOME_VENDEDOR"), QStringLiteral("13|VENDEDOR DA CASA"));
    // The box drops the typed "1A" and shows the field's code again.
    EXPECT_EQ(d->texto(QStringLiteral("edtvendedor")), QStringLiteral("13"));
}

TEST_F(CabecalhoNotaTest, F3OpensTheMembersRegistrationOnANewPersonAndTheCustomersOnItsOwn) {
    const struct {
        const char *membro, *cadastro;
    } casos[] = {
        {"vendedor", "frmcad_pessoa"},           {"instrucao_cobranca", "frmcad_instrucao_cobranca"},
        {"legislacao", "frmcad_legislacao"},     {"centro_custo", "frmcad_centro_custo"},
        {"plano_contas", "frmcad_plano_contas"}, {"natureza_operacao_02", "frmcad_natureza_operacao"},
        {"tabela_preco_venda", "frmmov_tabela_preco_venda"}, {"modalidade_frete", "frmcad_modalidade_frete"},
        {"indicador_forma_pagamento", "frmcad_indicador_forma_pagamento"}, {"convenio", "frmcad_pessoa"},
        {"redespacho", "frmcad_pessoa"},  {"transportadora", "frmcad_pessoa"},
        {"natureza_operacao_01", "frmcad_natureza_operacao"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.membro);
        // Both globals are given leftovers, customer 77 and the carrier flag, so that a person's
        // registration opened for a new person has to reset them. The other registrations aren't
        // checked for it.
        cliente_selecionado = 77;
        cadastra_transportadora = true;
        TelaSubstituta cadastro(QString::fromLatin1(c.cadastro));
        d->foca(QStringLiteral("edt") + QString::fromLatin1(c.membro));
        d->tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        if (QString::fromLatin1(c.cadastro) == QLatin1String("frmcad_pessoa")) {
            EXPECT_EQ(cliente_selecionado, 0);
            EXPECT_FALSE(cadastra_transportadora);
        }
        EXPECT_EQ(titulo_tela_atual, h->windowTitle());
    }
    // The customer's registration opens on the invoice's customer, and what it changed reaches
    // the header.
    ASSERT_TRUE(h->nf->carrega_cliente(QStringLiteral("1")));
    // Plays the user's part: it checks which customer the registration was opened on, renames that
    // person in the database while the screen is open, then closes it.
    registerScreen(QStringLiteral("frmcad_pessoa"), [this](QWidget* pai) -> std::unique_ptr<QDialog> {
        EXPECT_EQ(cliente_selecionado, 1);
        executa("UPDATE CAD_PESSOA SET NOME = 'CLIENTE SP RENOMEADO' WHERE CADASTRO = 1");
        auto janela = std::make_unique<QDialog>(pai);
        QTimer::singleShot(0, janela.get(), &QDialog::reject);
        return janela;
    });
    d->foca(QStringLiteral("edtcliente"));
    d->tecla(Qt::Key_F3);
    // Removed before the test ends, because the function captures this fixture.
    unregisterScreen(QStringLiteral("frmcad_pessoa"));
    // Read from the invoice row, not from the registration table, so the new name is only here if
    // the customer was loaded again after the screen closed.
    EXPECT_EQ(nota("NOME_CLIENTE"), QStringLiteral("CLIENTE SP RENOMEADO"));
}

}  // namespace cabecalho_nota_teste
}  // namespace zx::test
