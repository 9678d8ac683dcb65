// The support window on real databases: reached behind the technical-intervention password from
// the login's F10 and the main menu, its whole menu in order, the screens it opens, and the
// way every repair runs, through a small repair of the test's own put under a menu entry whose
// repair comes with later work (question, date prompts, progress window, one transaction per
// invoice, refused rows, row hashes, the bare-statement variant).

#include "admin/admin_teste.h"
#include "admin/suporte_reparos_teste.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "app/usenha_acesso.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "common/janelas_compartilhadas.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "database/schema/senha_hash.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/ui/alprogressbar.h"
#include "platform/ui/janela.h"
#include "registrations/acesso/senha_intervencao_tecnica.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

namespace zx::test {
namespace suporte_teste {

using admin::suporte::Tfrmsuporte;

// Every caption of the menu, groups included, in the window's order.
// clang-format off
const char* const kLegendas[] = {
    "1 - Geral",
    "1.1 - Telas do Sistema",
    "1.2 - Rotinas do Sistema",
    "1.3 - Módulos do Sistema",
    "1.4 - Atalizar atalho do menu na descrição da Tela do Sistema",
    "1.5 - Marca da Impressora Fiscal",
    "1.6 - Modelo da Impressora Fiscal",
    "1.7 - Código da Tabela da Identificação Nacional do ECF",
    "1.8 - Cadastro da Software House",
    "2 - Banco de Dados",
    "2.1 - Duplicar o cadastro da Empresa \"1\"...",
    "2.2 - Produtos",
    "2.2.1 - Verifica Código de Barra inválido...",
    "2.2.2 - Atualiza Código de Barra nos registros salvos com o Código do Produto...",
    "2.2.3 - Arruma Código de Barras com menos de 13 digitos...",
    "2.2.4 - Converter as Fotos dos Produtos para novo formato...",
    "2.2.5 - Alterar Informações dos Produtos do Site para novo formato...",
    "2.2.6 - Atualizar Classificação Fiscal no cadastro de produto e nota para novo formato...",
    "2.2.7 - Excluir as Classificações Fiscais com cadastro no formato antigo...",
    "2.2.8 - Atualizar Estoques Empenhados dos Produtos...",
    "2.2.9 - Gerar código de barras para produtos que exportam para balança...",
    "2.2.10 - Atualizar a referência do produto pelo código de barras...",
    "2.2.11 - Atualizar informações/impostos dos produtos...",
    "2.2.12 - Remover acentos e caracteres especiais da descrição dos produtos...",
    "2.2.13 - Gerar os códigos de barras dos produtos com os códigos de barras dos arquivos XML das notas de compra",
    "2.2.14 - Gerar os códigos de barras com os códigos da tabela de grade de fornecedor para os produtos que ainda não possuem",
    "2.2.15 - Gerar os códigos de barras com as referências dos produtos para os produtos que ainda não possuem",
    "2.2.16 - Gerar os códigos de barras de uso interno para os produtos que ainda não possuem",
    "2.2.17 - Importar o CEST da Classificação Fiscal para o Cadastro dos Produtos...",
    "2.3 - Pessoas",
    "2.3.1 - Atualiza CNPJ/CPF...",
    "2.3.2 - Atualiza máscara dos campos do Tipo Telefone...",
    "2.3.3 - Atualizar Nomes dos Clientes importados do site para letras maiúsculas...",
    "2.3.4 - Corrigir o campo TIPO_PESSOA do Cadastro de Pessoas...",
    "2.4 - Cupom Fiscal",
    "2.4.1 - Calcular PIS/COFINS...",
    "2.4.2 - Ratear Valor do Desconto e Acréscimo...",
    "2.4.3 - Alterar CST dos Itens quando Aliquota ICMS maior do que \"0\"...",
    "2.4.4 - Reordenar as Colunas dos Cupons Fisicais no Frente de Caixa...",
    "2.4.5 - Manuteção das Reduções Z",
    "2.5 - Outros",
    "2.5.1 - Alterar Cadastro da Tabela CAD_CLASSIFICACAO_FISCAL para 25 Caracteres...",
    "2.5.2 - Atualiza Dados do SPED FISCAL no Lançamento dos Itens das Notas Fiscais de Entrada...",
    "2.5.3 - Atualiza o Número dos Boletos...",
    "2.5.4 - Buscar a Serie/Numero das Notas Fiscais Referenciadas...",
    "2.5.5 - Atualizar campo Devolvido na Nota Fiscal de Venda...",
    "2.5.6 - Calcular Pis\\Cofins nas compras conforme configuração da CFOP...",
    "2.5.7 - Calcular Pis\\Cofins nas vendas considerando o valor do frete...",
    "2.5.8 - Atualizar o Numero da Nota/Pedido de Venda na tabela MOV_IT_RECEBIMENTO_MERCADORIA...",
    "2.5.9 - Atualizar o campo NUMERO_PEDIDO_COMPRA na tabela MOV_IT_NOTA_FISCAL_COMPRA.",
    "2.6 - Zentorix OnLine",
    "2.6.1 - Gerar Relatório das Notas Fiscais do Site...",
    "2.6.2 - Gerar Relatório dos Pedidos de Venda do Site...",
    "2.6.3 - Gerar Relatório dos Pedidos de Venda da API (Status)...",
    "2.6.3 - Parceiros",
    "B2W",
    "Gerar arquivo de pedidos entregues a transportadora B2W...",
    "Atualizar Preços dos Produtos B2W...",
    "Verificar pedidos de venda pendentes na B2W e faturados na ZentorixOnline...",
    "Atualizar as parcelas do pedido de venda B2W...",
    "Atualizar informação de NFe entregue ao cliente com base no arquivo de rastreamento...",
    "Gerar planilha de validação dos produtos da B2W x ZentorixOnline...",
    "CNova\\Mobly",
    "Corrigir número de entrega PV Mobly ou CNOVA...",
    "Gerar tabela de preço para CNova com base nos preços da B2W...",
    "Magazine Luiza",
    "Corrigir Qtde parcelas Pedido de Venda",
    "Gerar parcelas com informação da qtde de parcelas do pedido",
    "2.6.4 - Produtos",
    "Alterar descrição da especificação técnico do produto de MDF para MDP...",
    "Inserir especificação técnica no produto(como produto chegara) Móveis...",
    "Inserir especificação técnica no produto(indicação de uso) Móveis...",
    "Inserir especificação técnica no produto(indicação de uso) Eletrodomésticos...",
    "Inserir especificação técnica no produto(Tamanho do Colchão) fornecedor 64",
    "Converter a caracteristica garantia de dias para meses...",
    "Alteração o campo Observação Site trocar Roupeiro por Guarda-roupa...",
    "Alteração o campo Observação Site trocar Painel TV por Painel para TV...",
    "Atualizar Preço de custo do Fornecedor 16",
    "Atualizar Preço de custo do Fornecedor 45",
    "Atualizar volumes produtos 5",
    "Atualizar referência padrão do produto por fornecedor...",
    "Atualizar referência do produto por fornecedor e código de barras...",
    "Atualizar totalizadores dos conjuntos dos produtos",
    "Inserir novos volumes produtos 5...",
    "Inserir novos volumes produtos (fabricante não configurado)...",
    "Atualizar pesos e cubagem produtos 5...",
    "2.6.5 - Excluir os Titulos a Receber Pendentes das Notas Fiscais Canceladas...",
    "2.6.6 - Arrumar o Cliente dos Titulos a Receber que Possuem Convênio...",
    "2.6.7 - Baixar titulos a receber em aberto pela emissão...",
    "2.6.8 - Atualizar status do item do pedido de venda conforme o status do pedido de venda...",
    "2.6.9 - Preencher campo NUMERO_PEDIDO_VENDA no Item do Pedido de Compra...",
    "2.6.10 - Preencher a tabela MOV_IT_RELAC_PRODUTO_ETIQUETA...",
    "2.6.11 - Importar siglas das filiais da transportadora 1507",
    "2.6.12 - Importar siglas das filiais da transportadora 60",
    "2.6.13 - Importar siglas das filiais da transportadora 60 (Faixa de CEP)...",
    "2.6.14 - Importar siglas das filiais da transportadora 327",
    "2.6.15 - Baixar notas entregues pela transportadora 60 por arquivo...",
    "2.6.16 - Corrigir Status dos Pedidos de Venda em Transporte...",
    "2.6.17 - Exportar cadastros para base diferente",
    "2.7 - Pedido de Venda",
    "2.7.1 - Ratear valor de Frete e Desconto",
    "2.8 - Correção do Hash MD5",
    "2.8.1 - Empresa...",
    "2.8.2 - Software House...",
    "2.8.3 - Impressora Fiscal...",
    "2.8.4 - Produtos...",
    "2.8.5 - Pré-Venda...",
    "2.8.6 - Pedido de Venda...",
    "2.8.7 - Ordem de Serviço...",
    "2.8.8 - Nota Fiscal de Venda...",
    "2.8.9 - Cupom Fiscal...",
    "2.8.10 - Redução Z...",
    "2.9 - Manifestação do Destinatário",
    "2.9.1 - Corrigir notas fiscais duplicadas (erro na trigger)",
    "2.10 - Nota Fiscal de Compra",
    "2.10.1 - Corrigir produtos duplicados na grade de produtos",
    "2.10.2 - Analisar Notas Fiscais de Compra (ES)",
    "3 - Funções da Impressora Fiscal",
    "3.1 - Programa Alíquota Tributária",
    "3.2 - Programa Horário de Verão",
    "3.3 - Programa Forma de Pagamento",
    "3.4 - Programa Forma de Pagamento do CNFV",
    "3.5 - Programa Forma de Pagamento do CNFNV",
    "3.6 - Programa Totalizador não Sujeito ao ICMS",
    "3.7 - Programa Emissão da Redução Z Automático",
    "3.8 - Verifica truncamento",
    "3.9 - Programa truncamento",
    "4 - Funções de Arquivos",
    "4.1 - Separar os Arquivos XML das NFes de Compra por Mês",
    "4.2 - Separar os Arquivos XML das NFes de Venda por Mês",
    "4.3 - Importar XML para Tela de Emissão de Notas Fiscais",
    "4.4 - Ler e Analisar Arquivos XML",
    "Sair",
};
// clang-format on

const QString kTitulo = QStringLiteral("Suporte Técnico...");
// The technical-intervention password of an installation that stores none of its own.
const QString kSenha = QStringLiteral("R@ZE6920");
// An active administrator's own password, which never opens the technical entries.
const QString kSenhaAdministrador = QStringLiteral("Adm-Suporte-Tecnico-7x");
// The entry the test's own repair stands in for (2.5.5: its repair comes with later work).
const QString kEntradaTeste = QStringLiteral("N2551");
const QString kPergunta = QStringLiteral("Deseja Realmente Refazer o PIS das Notas de Teste ?");
const QString kFinal = QStringLiteral("PIS das Notas de Teste Refeito. Verifique...");
const QString kDataInicialInvalida =
    QStringLiteral("Data Inicial não Informado ou Inválido. Verifique...");
const QString kDataFinalInvalida =
    QStringLiteral("Data Final não Informado ou Inválido. Verifique...");

// What the platform's error box would have shown, for the cases that end in one.
QStringList& erros_janela() {
    static QStringList e;
    return e;
}

// A repair of the test's own in place of the registered one (or none), the registered one
// back afterwards.
class ReparoDeTeste {
public:
    ReparoDeTeste(QString objeto, admin::suporte::Reparo reparo) : objeto_(std::move(objeto)) {
        if (const auto* r = admin::suporte::reparo_registrado(objeto_)) {
            anterior_ = *r;
        }
        if (reparo) {
            admin::suporte::registra_reparo(objeto_, std::move(reparo));
        } else {
            admin::suporte::retira_reparo(objeto_);
        }
    }
    ~ReparoDeTeste() {
        if (anterior_) {
            admin::suporte::registra_reparo(objeto_, anterior_);
        } else {
            admin::suporte::retira_reparo(objeto_);
        }
    }
    ReparoDeTeste(const ReparoDeTeste&) = delete;
    ReparoDeTeste& operator=(const ReparoDeTeste&) = delete;

private:
    QString objeto_;
    admin::suporte::Reparo anterior_;
};

// The captions of a menu and its submenus, depth first.
void legendas(const QList<QAction*>& acoes, QStringList& saida) {
    for (QAction* a : acoes) {
        if (a->isSeparator()) {
            continue;
        }
        saida << a->text();
        if (a->menu()) {
            legendas(a->menu()->actions(), saida);
        }
    }
}

// A date typed into the input prompt and confirmed.
std::function<void(Driver&)> data(const char* texto) {
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

class SuporteTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        pausa_final_barra_progresso = 0;
        erros_janela().clear();
        ui::Janela::defineTratadorErros([](const std::exception& e) {
            const auto* d = dynamic_cast<const db::Error*>(&e);
            erros_janela() << (d ? d->message() : QString::fromUtf8(e.what()));
        });
        registra_senha_intervencao_tecnica();
        // A settings file naming no password of its own.
        qputenv("ZX_SECURITY_SETTINGS", pasta_seguranca_.filePath(QStringLiteral("seguranca.conf")).toUtf8());
        executa("UPDATE CAD_USUARIO_SISTEMA SET ADMINISTRADOR_SISTEMA = '2', INATIVO = '1', SENHA = '" +
                schema::geraHashSenha(kSenhaAdministrador, 1000).toStdString() +
                "' WHERE EMPRESA = 1 AND CADASTRO = 1");
        mensagens();
    }
    void TearDown() override {
        mostra_senha_intervencao_tecnica = nullptr;
        qunsetenv("ZX_SECURITY_SETTINGS");
        AdminTest::TearDown();
    }

    QTemporaryDir pasta_seguranca_;

    QAction* acao(QWidget& janela, const QString& nome) {
        QAction* a = janela.findChild<QAction*>(nome);
        EXPECT_NE(a, nullptr) << nome.toStdString();
        return a;
    }

    // Runs an entry as the user does, by its action, answering each window it opens in turn.
    QStringList dispara(QWidget& janela, const QString& entrada,
                        std::vector<std::function<void(Driver&)>> roteiros = {}) {
        QAction* a = acao(janela, entrada);
        return comJanelas([a] { a->trigger(); }, std::move(roteiros));
    }
};

// ---- The datasets the repairs share ------------------------------------------------------------

// Each opens on the current schema with its parameters, and writes by its key alone.
TEST_F(SuporteTest, EveryDatasetOpensOnTheCurrentSchema) {
    Tfrmsuporte janela;
    struct Caso {
        db::Provider& provider;
        db::ClientDataSet& dados;
        std::vector<const char*> parametros;
        std::vector<const char*> chave;
    };
    const std::vector<Caso> casos = {
        {janela.dspcupom_fiscal, janela.cdscupom_fiscal, {"EMPRESA", "DATA_INICIAL", "DATA_FINAL"}, {"EMPRESA", "CAIXA", "ANO", "NUMERO"}},
        {janela.dspit_cupom_fiscal, janela.cdsit_cupom_fiscal, {"EMPRESA", "CAIXA", "ANO", "NUMERO"}, {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"}},
        {janela.dsppessoa, janela.cdspessoa, {}, {"CADASTRO"}},
        {janela.dspproduto, janela.cdsproduto, {"EMPRESA", "CADASTRO"}, {"EMPRESA", "CADASTRO"}},
        {janela.dspnota_fiscal_venda, janela.cdsnota_fiscal_venda, {"EMPRESA", "SERIE", "DATA_INICIAL", "DATA_FINAL"}, {"EMPRESA", "SERIE", "NUMERO"}},
        {janela.dspit_nota_venda_produto, janela.cdsit_nota_venda_produto, {"EMPRESA", "SERIE", "NUMERO"}, {"EMPRESA", "SERIE", "NUMERO", "SEQ"}},
        {janela.dspnota_fiscal_compra, janela.cdsnota_fiscal_compra, {"EMPRESA", "DATA_INICIAL", "DATA_FINAL"}, {"EMPRESA", "NUMERO"}},
        {janela.dspit_nota_fiscal_compra, janela.cdsit_nota_fiscal_compra, {"EMPRESA", "NUMERO"}, {"EMPRESA", "NUMERO", "SEQ"}},
        {janela.dspit_pedido_compra, janela.cdsit_pedido_compra, {"EMPRESA"}, {"EMPRESA", "NUMERO", "SEQ"}},
        {janela.dsppedido_venda, janela.cdspedido_venda, {"DATA_INICIAL", "DATA_FINAL"}, {"EMPRESA", "NUMERO"}},
        {janela.dspit_pedido_venda, janela.cdsit_pedido_venda, {"EMPRESA", "NUMERO"}, {"EMPRESA", "NUMERO", "SEQ"}},
        {janela.dspnatureza_operacao, janela.qrynatureza_operacao, {"EMPRESA", "CADASTRO"}, {"CADASTRO"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.provider.name());
        for (const char* p : c.parametros) {
            const std::string nome = p;
            c.provider.param(nome) = nome.starts_with("DATA") ? db::Value(QDate(2024, 1, 1))
                                     : nome == "SERIE" || nome == "CAIXA" ? db::Value(QStringLiteral("1"))
                                                                           : db::Value(1);
        }
        ASSERT_NO_THROW(c.dados.open());
        for (int i = 0; i < c.dados.fieldCount(); ++i) {
            const db::Field& f = c.dados.field(i);
            const bool chave = std::find_if(c.chave.begin(), c.chave.end(), [&f](const char* k) {
                                   return f.fieldName() == k;
                               }) != c.chave.end();
            EXPECT_EQ((f.providerFlags() & db::pfInKey) != 0, chave) << f.fieldName();
        }
        c.dados.close();
    }
}

// ---- Reaching the window ---------------------------------------------------------------------

TEST_F(SuporteTest, F10AtTheLoginOpensTheWindowOnlyAfterThePasswordIsAccepted) {
    Tfrmsenha_acesso login(dm->Firebird);
    login.show();
    mensagens();
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QString titulo;
    QStringList abertas = comJanelas([&] { QApplication::sendEvent(&login, &f10); },
                                     {[](Driver& s) {
                                          s.digita(QStringLiteral("edtsenha"), kSenha);
                                          s.clica(QStringLiteral("btnok"));
                                      },
                                      [&](Driver& j) {
                                          titulo = j.janela()->windowTitle();
                                          EXPECT_EQ(titulo_tela_atual, kTitulo);
                                          j.tecla(Qt::Key_Escape);
                                      }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmsenha_intervencao_tecnica"),
                                    QStringLiteral("frmsuporte")}));
    EXPECT_EQ(titulo, kTitulo);

    // A refused password opens nothing, and the box keeps what was typed.
    const auto recusada = [&](const QString& errada) {
        SCOPED_TRACE(errada.toStdString());
        QString tal_qual;
        abertas = comJanelas([&] { QApplication::sendEvent(&login, &f10); }, {[&](Driver& s) {
                                 s.digita(QStringLiteral("edtsenha"), errada);
                                 tal_qual = s.texto(QStringLiteral("edtsenha"));
                                 s.clica(QStringLiteral("btnok"));
                                 s.clica(QStringLiteral("btncancelar"));
                             }});
        EXPECT_EQ(tal_qual, errada) << "the box changed what was typed";
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmsenha_intervencao_tecnica")});
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Senha da Intervenção Técnica não Informado ou "
                                             "Inválido. Tente novamente...")});
    };
    // Accepted (Return in the box confirms it, as "Ok" does): the support window opens.
    const auto aceita = [&](const QString& certa) {
        SCOPED_TRACE(certa.toStdString());
        abertas = comJanelas([&] { QApplication::sendEvent(&login, &f10); },
                             {[&](Driver& s) {
                                  QApplication::setActiveWindow(s.janela());
                                  s.digita(QStringLiteral("edtsenha"), certa);
                                  s.foca(QStringLiteral("edtsenha"));
                                  s.tecla(Qt::Key_Return);
                              },
                              [](Driver& j) { j.tecla(Qt::Key_Escape); }});
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmsenha_intervencao_tecnica"), QStringLiteral("frmsuporte")}));
        EXPECT_TRUE(mensagens().isEmpty());
    };
    // A wrong one, an active administrator's own, the default cut; the default in any case typed.
    for (const QString& errada : {QStringLiteral("ERRADA"), kSenhaAdministrador, kSenha.left(7)}) {
        recusada(errada);
    }
    aceita(kSenha.toLower());

    // A password of the installation's own, once stored, replaces the default.
    QSettings(qEnvironmentVariable("ZX_SECURITY_SETTINGS"), QSettings::IniFormat)
        .setValue(QStringLiteral("Intervencao/Senha"), schema::geraHashSenha(QStringLiteral("Tecnico-Proprio-42"), 1000));
    recusada(kSenha);
    aceita(QStringLiteral("Tecnico-Proprio-42"));
}

TEST_F(SuporteTest, TheMainMenuEntryOpensTheWindowAndRebuildsTheMenuAfterItCloses) {
    direitos(QStringLiteral("frmcad_banco"), true, true, true);
    Tfrmmenu menu;
    frmmenu = &menu;
    menu.monta_menu_privilegios();
    ASSERT_TRUE(menu.acao(QStringLiteral("cad_banco"))->isVisible());
    ASSERT_TRUE(menu.acao(QStringLiteral("mnsuporte_tecnico"))->isEnabled());
    const QStringList abertas =
        comJanelas([&] { menu.acao(QStringLiteral("mnsuporte_tecnico"))->trigger(); },
                   {[](Driver& s) {
                        s.digita(QStringLiteral("edtsenha"), kSenha);
                        s.clica(QStringLiteral("btnok"));
                    },
                    [&](Driver& j) {
                        EXPECT_EQ(j.janela()->windowTitle(), kTitulo);
                        // Rights changed while the window is open show in the menu once it closes.
                        direitos(QStringLiteral("frmcad_banco"), false, false, false);
                        EXPECT_TRUE(menu.acao(QStringLiteral("cad_banco"))->isVisible());
                        j.janela()->findChild<QAction*>(QStringLiteral("mnsair"))->trigger();
                    }});
    frmmenu = nullptr;
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmsenha_intervencao_tecnica"),
                                    QStringLiteral("frmsuporte")}));
    EXPECT_FALSE(menu.acao(QStringLiteral("cad_banco"))->isVisible());
}

// ---- The menu --------------------------------------------------------------------------------

TEST_F(SuporteTest, TheMenuHasEveryCaptionInOrderAndNeverShowsTheSiteReports) {
    // Opening, the window reads the company's row again: the repairs work on it as stored.
    executa("UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA DO SUPORTE' WHERE CADASTRO = 1");
    Tfrmsuporte janela;
    EXPECT_EQ(janela.windowTitle(), kTitulo);
    EXPECT_EQ(titulo_tela_atual, kTitulo);
    EXPECT_EQ(dm->qryempresa.fieldByName("FANTASIA").asString(), QStringLiteral("LOJA DO SUPORTE"));
    QStringList vistas;
    legendas(janela.findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions(), vistas);
    QStringList esperadas;
    for (const char* l : kLegendas) {
        esperadas << QString::fromUtf8(l);
    }
    EXPECT_EQ(vistas, esperadas);
    for (const char* nome :
         {"N261GerarRelatriodasNotasFiscaisdoSite1", "N261GerarRelatriodosPedidosdeVendadoSite1"}) {
        SCOPED_TRACE(nome);
        // Not even a registered repair brings them out.
        ReparoDeTeste r(QLatin1String(nome), [](Tfrmsuporte&) { ADD_FAILURE() << "ran"; });
        Tfrmsuporte outra;
        QAction* a = acao(outra, QLatin1String(nome));
        EXPECT_FALSE(a->isVisible());
        EXPECT_FALSE(a->isEnabled());
        a->trigger();
        outra.executa_entrada(QLatin1String(nome));
    }
}

// Each screen stands in for the real one (the catalogue windows open their lookup first): a
// plain window under the screen's name, open until the script closes it.
TEST_F(SuporteTest, EntriesOpenTheirScreensWithOrWithoutTheNewButtonAndTheCaptionComesBack) {
    struct Caso {
        const char* entrada;
        const char* tela;
        bool botao_novo;
    };
    const Caso casos[] = {
        {"mncad_tela_sistema", "frmcad_tela_sistema", true},
        {"mncad_identificacao_ecf", "frmcad_identificacao_ecf", true},
        {"mncad_software_house", "frmcad_software_house", false},
        {"mnanalisar_nota_compra", "frmanalisar_nota_compra", false},
    };
    for (const Caso& c : casos) {
        registerScreen(QLatin1String(c.tela),
                       [nome = QLatin1String(c.tela)](QWidget* pai) -> std::unique_ptr<QDialog> {
                           auto d = std::make_unique<QDialog>(pai);
                           d->setObjectName(nome);
                           d->setWindowTitle(QStringLiteral("Outra Tela"));
                           return d;
                       });
    }
    Tfrmsuporte janela;
    janela.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        mostra_botao_novo_consulta = !c.botao_novo;
        std::optional<bool> durante;
        const QStringList abertas = dispara(janela, QLatin1String(c.entrada), {[&](Driver&) {
                                                durante = mostra_botao_novo_consulta;
                                                titulo_tela_atual = QStringLiteral("Outra Tela");
                                            }});
        EXPECT_EQ(abertas, QStringList{QLatin1String(c.tela)});
        EXPECT_EQ(durante, std::optional<bool>(c.botao_novo));
        EXPECT_EQ(titulo_tela_atual, kTitulo);
        unregisterScreen(QLatin1String(c.tela));
    }
}

TEST_F(SuporteTest, AnEntryWithoutItsScreenOrItsRepairIsDisabled) {
    ReparoDeTeste semReparo(kEntradaTeste, nullptr);
    ReparoDeTeste semBotao(QStringLiteral("Button1"), nullptr);
    // The purchase analysis taken off the registry for this test: an entry whose screen is missing.
    struct SemTela {
        SemTela() { unregisterScreen(QStringLiteral("frmanalisar_nota_compra")); }
        ~SemTela() { admin::suporte::registra_tela_analisar_nota_compra(); }
    } semTela;
    {
        Tfrmsuporte janela;
        Driver d(&janela);
        EXPECT_FALSE(telaRegistrada(QStringLiteral("frmanalisar_nota_compra")));
        EXPECT_FALSE(acao(janela, QStringLiteral("mnanalisar_nota_compra"))->isEnabled());
        EXPECT_FALSE(acao(janela, kEntradaTeste)->isEnabled());
        EXPECT_FALSE(d.habilitado(QStringLiteral("Button1")));
        EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("Button1"))->text(),
                  QStringLiteral("Teste"));
        EXPECT_TRUE(acao(janela, QStringLiteral("mncad_tela_sistema"))->isEnabled());
        EXPECT_TRUE(acao(janela, QStringLiteral("mnsair"))->isEnabled());
    }
    // Registered, the repair and the button run what was registered under their names.
    QStringList rodados;
    ReparoDeTeste reparo(kEntradaTeste, [&](Tfrmsuporte&) { rodados << kEntradaTeste; });
    ReparoDeTeste botao(QStringLiteral("Button1"), [&](Tfrmsuporte& j) {
        rodados << QStringLiteral("Button1");
        EXPECT_NE(j.StringGrid1(), nullptr);
    });
    Tfrmsuporte janela;
    Driver d(&janela);
    ASSERT_TRUE(acao(janela, kEntradaTeste)->isEnabled());
    acao(janela, kEntradaTeste)->trigger();
    d.clica(QStringLiteral("Button1"));
    EXPECT_EQ(rodados, (QStringList{kEntradaTeste, QStringLiteral("Button1")}));
}

TEST_F(SuporteTest, EscAndSairCloseTheWindow) {
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Sair");
        Tfrmsuporte janela;
        janela.show();
        ASSERT_TRUE(janela.isVisible());
        if (esc) {
            Driver(&janela).tecla(Qt::Key_Escape);
        } else {
            acao(janela, QStringLiteral("mnsair"))->trigger();
        }
        EXPECT_FALSE(janela.isVisible());
    }
}

// With no fiscal printer configured, the printer layer does nothing and succeeds.
TEST_F(SuporteTest, ThePrinterFunctionsAskAndReport) {
    struct Caso {
        const char* entrada;
        bool resposta;
        QStringList vistas;
    };
    const Caso casos[] = {
        {"mnprograma_horario_verao",
         true,
         {QStringLiteral("Confirmação: Deseja Realmente Programar o Horário de Verão ?"),
          QStringLiteral("Atenção: Horário de Verão Programado com Sucesso. Verifique...")}},
        {"mnprograma_horario_verao",
         false,
         {QStringLiteral("Confirmação: Deseja Realmente Programar o Horário de Verão ?")}},
        {"mnverifica_truncamento",
         true,
         {QStringLiteral("Atenção: Impressora configurada no modo arredondamento.")}},
        {"mnprograma_truncamento",
         true,
         {QStringLiteral(
              "Confirmação: Deseja realmente programar o truncamento na impressora fiscal?"),
          QStringLiteral("Atenção: Truncamento programado com sucesso. Verifique...")}},
    };
    Tfrmsuporte janela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        messages().answers = {c.resposta};
        ASSERT_TRUE(acao(janela, QLatin1String(c.entrada))->isEnabled());
        acao(janela, QLatin1String(c.entrada))->trigger();
        EXPECT_EQ(mensagens(), c.vistas);
    }
}

// ---- The repair pattern ----------------------------------------------------------------------

// What the test's repair saw while it ran.
struct Observacao {
    std::optional<int> maximo;     // the bar's end when it opened
    std::optional<int> progresso;  // where the bar stood after the last row
    QString texto;                 // the progress window's text then
    QList<bool> gravadas;          // each invoice's outcome
    QList<int> pendentes;          // changes left in the invoice and its items after each
    QList<double> pis_na_janela;   // the invoice's PIS as the dataset holds it after each
};

// A repair built on the pattern: the question, the range, the bar, and each sales invoice of
// the company in use with its items, the items' PIS set to a tenth of their total and the
// invoice's to their sum, saved one invoice at a time.
void reparo_pis(Tfrmsuporte& j, Observacao& obs) {
    using namespace admin::suporte;
    if (!confirma_reparo(kPergunta)) {
        return;
    }
    const auto periodo = pergunta_periodo(j);
    if (!periodo) {
        return;
    }
    {
        db::ClientDataSet& notas = j.cdsnota_fiscal_venda;
        db::ClientDataSet& itens = j.cdsit_nota_venda_produto;
        j.dspnota_fiscal_venda.param("EMPRESA") = empresa_atual;
        j.dspnota_fiscal_venda.param("SERIE") = QStringLiteral("1");
        j.dspnota_fiscal_venda.param("DATA_INICIAL") = periodo->inicial;
        j.dspnota_fiscal_venda.param("DATA_FINAL") = periodo->final_;
        notas.open();
        notas.last();
        BarraReparo barra(notas.recordCount());
        if (frmbarra_progresso) {
            obs.maximo = frmbarra_progresso->ggbarra->MaxValue();
        }
        for (notas.first(); !notas.eof(); notas.next()) {
            for (const char* chave : {"EMPRESA", "SERIE", "NUMERO"}) {
                j.dspit_nota_venda_produto.param(chave) = notas.fieldByName(chave).value();
            }
            itens.close();
            itens.open();
            double soma = 0;
            for (itens.first(); !itens.eof(); itens.next()) {
                const double pis = itens.fieldByName("TOTAL").asFloat() / 10;
                itens.edit();
                itens.fieldByName("VALOR_PIS") = pis;
                itens.post();
                soma += pis;
            }
            notas.edit();
            notas.fieldByName("VALOR_PIS") = soma;
            obs.gravadas << aplica_linha({&notas, &itens});
            obs.pendentes << notas.changeCount() + itens.changeCount();
            obs.pis_na_janela << notas.fieldByName("VALOR_PIS").asFloat();
            barra.passo();
        }
        if (frmbarra_progresso) {
            obs.progresso = frmbarra_progresso->ggbarra->Progress();
            obs.texto = frmbarra_progresso->lbtexto->text();
        }
        itens.close();
        notas.close();
    }
    mostra_mensagem(kFinal);
}

// The bar moves only once the rows counted since it last moved pass one per cent of the whole:
// with 250 rows, every third row (3 > 2.5), by three.
TEST_F(SuporteTest, TheBarMovesPastEachOnePerCentOfTheRows) {
    std::vector<int> posicoes;
    {
        admin::suporte::BarraReparo barra(250);
        ASSERT_NE(frmbarra_progresso, nullptr);
        EXPECT_EQ(frmbarra_progresso->lbtexto->text(), admin::suporte::kFiltrandoDados);
        EXPECT_EQ(frmbarra_progresso->ggbarra->MaxValue(), 250);
        for (int i = 0; i < 250; ++i) {
            barra.passo();
            posicoes.push_back(frmbarra_progresso->ggbarra->Progress());
        }
        EXPECT_EQ(frmbarra_progresso->lbtexto->text(), admin::suporte::kAtualizandoDados);
    }
    EXPECT_EQ(frmbarra_progresso, nullptr);
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(posicoes[static_cast<std::size_t>(i)], (i + 1) / 3 * 3) << "row " << i + 1;
    }
}

// Sales invoices 1, 2 and 3 of company 1, series 1, issued on 5, 6 and 7 March 2024, two items
// each (totals 10·n + 1 and 10·n + 2), PIS 0 everywhere; every row with its right hash.
class PadraoReparoTest : public SuporteTest {
protected:
    void SetUp() override {
        SuporteTest::SetUp();
        for (int n = 1; n <= 3; ++n) {
            executa(
                "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, BASE_PIS, "
                "VALOR_PIS) VALUES (1, '1', " +
                std::to_string(n) + ", '2024-03-0" + std::to_string(n + 4) + "', 0, 0)");
            for (int seq = 1; seq <= 2; ++seq) {
                executa(
                    "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, TOTAL, "
                    "VALOR_PIS) VALUES (1, '1', " +
                    std::to_string(n) + ", " + std::to_string(seq) + ", " +
                    std::to_string(10 * n + seq) + ", 0)");
            }
        }
        std::vector<RegistroHash> todas;
        for (int n = 1; n <= 3; ++n) {
            todas.push_back(nota(n));
            todas.push_back(item(n, 1));
            todas.push_back(item(n, 2));
        }
        registros_hash = todas;
        db::Transaction& tx = banco().defaultTransaction();
        tx.start();
        grava_hash_registros(banco());
        tx.commit();
        registros_hash.clear();
        reparo_ = std::make_unique<ReparoDeTeste>(kEntradaTeste,
                                                  [this](Tfrmsuporte& j) { reparo_pis(j, obs_); });
        janela_ = std::make_unique<Tfrmsuporte>();
        janela_->show();
        mensagens();
    }
    void TearDown() override {
        janela_.reset();
        reparo_.reset();
        SuporteTest::TearDown();
    }

    static RegistroHash nota(int n) {
        return registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("SERIE"), QStringLiteral("1")},
                              {QStringLiteral("NUMERO"), QString::number(n)}});
    }
    static RegistroHash item(int n, int seq) {
        return registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                             {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                              {QStringLiteral("SERIE"), QStringLiteral("1")},
                              {QStringLiteral("NUMERO"), QString::number(n)},
                              {QStringLiteral("SEQ"), QString::number(seq)}});
    }
    QString hash_gravado(const QString& tabela, int n, int seq = 0) {
        return linhas(QStringLiteral("SELECT HASH_MD5, HASH_MD5_QUANTIDADE FROM %1 WHERE EMPRESA = "
                                     "1 AND SERIE = '1' "
                                     "AND NUMERO = %2%3")
                          .arg(tabela)
                          .arg(n)
                          .arg(seq ? QStringLiteral(" AND SEQ = %1").arg(seq) : QString()))
            .value(0);
    }
    void quebra_hash(const QString& tabela, int n, int seq = 0) {
        executa(QStringLiteral("UPDATE %1 SET HASH_MD5 = 'QUEBRADO', HASH_MD5_QUANTIDADE = 3 WHERE "
                               "EMPRESA = 1 AND "
                               "SERIE = '1' AND NUMERO = %2%3")
                    .arg(tabela)
                    .arg(n)
                    .arg(seq ? QStringLiteral(" AND SEQ = %1").arg(seq) : QString())
                    .toStdString());
    }
    // Each invoice's PIS and its items' ("n|pis|item 1|item 2").
    QStringList pis() {
        return linhas(QStringLiteral(
            "SELECT N.NUMERO, CAST(N.VALOR_PIS AS NUMERIC(15, 2)), (SELECT LIST(I.PIS, '|') FROM "
            "(SELECT CAST(VALOR_PIS AS "
            "NUMERIC(15, 2)) PIS FROM "
            "MOV_IT_NOTA_VENDA_PRODUTO WHERE EMPRESA = N.EMPRESA AND SERIE = N.SERIE AND NUMERO = "
            "N.NUMERO ORDER BY "
            "SEQ) I) FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = 1 ORDER BY N.NUMERO"));
    }
    // The same as the test's repair would leave it for invoice n, or untouched.
    static QString pis_esperado(int n, bool refeito) {
        const double i1 = refeito ? (10.0 * n + 1) / 10 : 0;
        const double i2 = refeito ? (10.0 * n + 2) / 10 : 0;
        const auto f = [](double v) { return QString::number(v, 'f', 2); };
        return QStringLiteral("%1|%2|%3|%4").arg(n).arg(f(i1 + i2), f(i1), f(i2));
    }
    QStringList roda(std::vector<std::function<void(Driver&)>> datas) {
        return dispara(*janela_, kEntradaTeste, std::move(datas));
    }

    Observacao obs_;
    std::unique_ptr<ReparoDeTeste> reparo_;
    std::unique_ptr<Tfrmsuporte> janela_;
};

TEST_F(PadraoReparoTest, NoOrABadDateChangesNothing) {
    const QStringList intocadas = pis();
    ASSERT_EQ(intocadas, (QStringList{pis_esperado(1, false), pis_esperado(2, false),
                                      pis_esperado(3, false)}));
    const auto esc = [](Driver& p) { p.tecla(Qt::Key_Escape); };
    const auto invalida = [](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QStringLiteral("31022024"));
        p.clica(QStringLiteral("btnok"));
        p.tecla(Qt::Key_Escape);
    };
    const QString pergunta = QStringLiteral("Confirmação: ") + kPergunta;
    const QString inicial = QStringLiteral("Atenção: ") + kDataInicialInvalida;
    const QString final_ = QStringLiteral("Atenção: ") + kDataFinalInvalida;
    const QString consulta = QStringLiteral("frmConsulta");
    struct Caso {
        const char* nome;
        bool sim;
        std::vector<std::function<void(Driver&)>> datas;
        int prompts;
        QStringList vistas;
    };
    const Caso casos[] = {
        {"Não", false, {}, 0, {pergunta}},
        {"no start date", true, {esc}, 1, {pergunta, inicial}},
        {"an invalid start date",
         true,
         {invalida},
         1,
         {pergunta, QStringLiteral("Atenção: Data Inválida. Verifique..."), inicial}},
        {"no end date", true, {data("05032024"), esc}, 2, {pergunta, final_}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        messages().answers = {c.sim};
        const QStringList abertas = roda(c.datas);
        EXPECT_EQ(abertas.size(), c.prompts) << abertas.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(mensagens(), c.vistas);
        EXPECT_EQ(pis(), intocadas);
        EXPECT_FALSE(obs_.maximo.has_value());
        EXPECT_EQ(titulo_tela_atual, kTitulo);
    }
}

TEST_F(PadraoReparoTest, AnEmptyRangeRunsTheBarFromZeroToZeroAndStillEnds) {
    messages().answers = {true};
    EXPECT_EQ(roda({data("01012020"), data("31012020")}).size(), 2);
    EXPECT_EQ(obs_.maximo, std::optional<int>(0));
    EXPECT_TRUE(obs_.gravadas.isEmpty());
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: ") + kPergunta,
                                        QStringLiteral("Atenção: ") + kFinal}));
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(pis(), (QStringList{pis_esperado(1, false), pis_esperado(2, false),
                                  pis_esperado(3, false)}));
}

// Invoice 2's header is refused by the database: it is rolled back whole (header and items),
// logged under its table, and invoice 3 is saved after it. Invoice 1's rows get the hash their
// new content gives; invoice 3's header and first item, broken before, get "0" and 0.
TEST_F(PadraoReparoTest, EachInvoiceIsSavedAloneARefusedOneIsLoggedAndHashesAreKept) {
    executa("CREATE EXCEPTION ZX_TESTE_RECUSA 'Nota recusada pelo teste'");
    executa(
        "CREATE TRIGGER ZX_TESTE_RECUSA_NOTA FOR MOV_NOTA_FISCAL_VENDA BEFORE UPDATE POSITION 0 AS "
        "BEGIN "
        "IF (NEW.NUMERO = 2 AND NEW.VALOR_PIS <> OLD.VALOR_PIS) THEN EXCEPTION ZX_TESTE_RECUSA; "
        "END");
    quebra_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 3);
    quebra_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), 3, 1);
    const QString hash2 = hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 2);
    QFile::remove(caminho_log_erro());
    messages().answers = {true};
    EXPECT_EQ(roda({data("05032024"), data("07032024")}).size(), 2);

    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 3) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas[1].contains(QStringLiteral("Nota recusada pelo teste")))
        << vistas[1].toStdString();
    EXPECT_EQ(vistas[2], QStringLiteral("Atenção: ") + kFinal);
    EXPECT_EQ(pis(),
              (QStringList{pis_esperado(1, true), pis_esperado(2, false), pis_esperado(3, true)}));
    EXPECT_EQ(obs_.gravadas, (QList<bool>{true, false, true}));
    // The refused invoice's changes are dropped from the window's datasets as well.
    EXPECT_EQ(obs_.pendentes, (QList<int>{0, 0, 0}));
    EXPECT_EQ(obs_.pis_na_janela.value(1), 0.0);
    EXPECT_EQ(obs_.maximo, std::optional<int>(3));
    EXPECT_EQ(obs_.progresso, std::optional<int>(3));
    EXPECT_EQ(obs_.texto, admin::suporte::kAtualizandoDados);

    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = db::fromWin1252(log.readAll().toStdString());
    EXPECT_TRUE(texto.contains(QStringLiteral("Tabela..: MOV_NOTA_FISCAL_VENDA\r\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ZX_TESTE_RECUSA"))) << texto.toStdString();

    EXPECT_TRUE(hashConfere(banco(), nota(1)));
    EXPECT_TRUE(hashConfere(banco(), item(1, 1)));
    EXPECT_TRUE(hashConfere(banco(), item(1, 2)));
    EXPECT_EQ(hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 2), hash2);
    EXPECT_TRUE(hashConfere(banco(), nota(2)));
    EXPECT_EQ(hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 3), QStringLiteral("0|0"));
    EXPECT_EQ(hash_gravado(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), 3, 1),
              QStringLiteral("0|0"));
    EXPECT_TRUE(hashConfere(banco(), item(3, 2)));
}

// The bare-statement variant: every statement of the repair in one transaction; a refused one
// undoes them all and names its row; confirmed, the protected rows get their hashes.
TEST_F(PadraoReparoTest, TheStatementVariantCommitsWholeOrNotAtAll) {
    executa("CREATE EXCEPTION ZX_TESTE_RECUSA 'Nota recusada pelo teste'");
    executa(
        "CREATE TRIGGER ZX_TESTE_RECUSA_NOTA FOR MOV_NOTA_FISCAL_VENDA BEFORE UPDATE POSITION 0 AS "
        "BEGIN "
        "IF (NEW.NUMERO = 2) THEN EXCEPTION ZX_TESTE_RECUSA; END");
    quebra_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 3);
    const QString hash1 = hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 1);
    for (bool recusa : {true, false}) {
        SCOPED_TRACE(recusa ? "refused" : "confirmed");
        ReparoDeTeste r(kEntradaTeste, [recusa](Tfrmsuporte&) {
            admin::suporte::TransacaoReparo t;
            const std::string sql =
                "UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_PIS = 7 WHERE EMPRESA = 1 AND SERIE = '1' "
                "AND NUMERO = :NUMERO";
            for (int n : {1, 3}) {
                t.protege(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                          {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                           {QStringLiteral("SERIE"), QStringLiteral("1")},
                           {QStringLiteral("NUMERO"), QString::number(n)}});
                t.executa(sql, {{"NUMERO", db::Value(n)}}, QStringLiteral("Nota %1").arg(n));
            }
            if (recusa) {
                t.executa(sql, {{"NUMERO", db::Value(2)}}, QStringLiteral("Nota 2"));
            }
            t.confirma();
        });
        Tfrmsuporte janela;
        acao(janela, kEntradaTeste)->trigger();
        const QStringList notas =
            linhas(QStringLiteral("SELECT NUMERO, VALOR_PIS FROM MOV_NOTA_FISCAL_VENDA WHERE "
                                  "EMPRESA = 1 ORDER BY NUMERO"));
        if (recusa) {
            ASSERT_EQ(erros_janela().size(), 1);
            EXPECT_TRUE(erros_janela()[0].contains(QStringLiteral("Nota recusada pelo teste")));
            EXPECT_TRUE(erros_janela()[0].contains(QStringLiteral("Registro ==> Nota 2")));
            EXPECT_EQ(notas, (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0"),
                                          QStringLiteral("3|0")}));
            EXPECT_EQ(hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 1), hash1);
            EXPECT_EQ(hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 3),
                      QStringLiteral("QUEBRADO|3"));
        } else {
            EXPECT_TRUE(erros_janela().isEmpty())
                << erros_janela().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(notas, (QStringList{QStringLiteral("1|7"), QStringLiteral("2|0"),
                                          QStringLiteral("3|7")}));
            EXPECT_TRUE(hashConfere(banco(), nota(1)));
            EXPECT_EQ(hash_gravado(QStringLiteral("MOV_NOTA_FISCAL_VENDA"), 3),
                      QStringLiteral("0|0"));
        }
        EXPECT_FALSE(banco().inTransaction());
        erros_janela().clear();
    }
}

}  // namespace suporte_teste
}  // namespace zx::test
