// The support window on real databases: reached behind the technical-intervention password from
// the login's F10 and the main menu, its whole menu in order, the screens it opens, and the
// way every repair runs, through a small repair of the test's own put under a menu entry whose
// repair comes with later work (question, date prompts, progress window, one transaction per
// invoice, refused rows, row hashes, the bare-statement variant).

#include "admin/admin_teste.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

namespace zx::test {
namespace suporte_teste {

using admin::suporte::Tfrmsuporte;

// Every caption of the menu, groups included, in the window's order.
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
    "Atualizar Preços dos Produtos B2W...",
    "CNova\\Mobly",
    "Corrigir número de entrega PV Mobly ou CNOVA...",
    "Gerar tabela de preço para CNova com base nos preços da B2W...",
    "Magazine Luiza",
    "Corrigir Qtde parcelas Pedido de Venda",
    "Gerar parcelas com informação da qtde de parcelas do pedido",
    "2.6.4 - Produtos",
    "2.6.5 - Excluir os Titulos a Receber Pendentes das Notas Fiscais Canceladas...",
    "2.6.6 - Arrumar o Cliente dos Titulos a Receber que Possuem Convênio...",
    "2.6.7 - Baixar titulos a receber em aberto pela emissão...",
    "2.6.8 - Atualizar status do item do pedido de venda conforme o status do pedido de venda...",
    "2.6.9 - Preencher campo NUMERO_PEDIDO_VENDA no Item do Pedido de Compra...",
    "2.6.10 - Preencher a tabela MOV_IT_RELAC_PRODUTO_ETIQUETA...",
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

const QString kTitulo = QStringLiteral("Suporte Técnico...");
const QString kSenha = QStringLiteral("R@ZE6920");
// The entry the test's own repair stands in for (2.5.5: its repair comes with later work).
const QString kEntradaTeste = QStringLiteral("N2551");
const QString kPergunta = QStringLiteral("Deseja Realmente Refazer o PIS das Notas de Teste ?");
const QString kFinal = QStringLiteral("PIS das Notas de Teste Refeito. Verifique...");
const QString kDataInicialInvalida = QStringLiteral("Data Inicial não Informado ou Inválido. Verifique...");
const QString kDataFinalInvalida = QStringLiteral("Data Final não Informado ou Inválido. Verifique...");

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
        mensagens();
    }
    void TearDown() override {
        mostra_senha_intervencao_tecnica = nullptr;
        AdminTest::TearDown();
    }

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
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmsenha_intervencao_tecnica"), QStringLiteral("frmsuporte")}));
    EXPECT_EQ(titulo, kTitulo);

    // A refused password opens nothing.
    abertas = comJanelas([&] { QApplication::sendEvent(&login, &f10); },
                         {[](Driver& s) {
                             s.digita(QStringLiteral("edtsenha"), QStringLiteral("ERRADA"));
                             s.clica(QStringLiteral("btnok"));
                             s.clica(QStringLiteral("btncancelar"));
                         }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmsenha_intervencao_tecnica")});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Senha da Intervenção Técnica não Informado ou Inválido. Tente novamente...")});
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
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmsenha_intervencao_tecnica"), QStringLiteral("frmsuporte")}));
    EXPECT_FALSE(menu.acao(QStringLiteral("cad_banco"))->isVisible());
}

// ---- The menu --------------------------------------------------------------------------------

TEST_F(SuporteTest, TheMenuHasEveryCaptionInOrderAndNeverShowsTheSiteReports) {
    Tfrmsuporte janela;
    EXPECT_EQ(janela.windowTitle(), kTitulo);
    EXPECT_EQ(titulo_tela_atual, kTitulo);
    QStringList vistas;
    legendas(janela.findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions(), vistas);
    QStringList esperadas;
    for (const char* l : kLegendas) {
        esperadas << QString::fromUtf8(l);
    }
    EXPECT_EQ(vistas, esperadas);
    for (const char* nome : {"N261GerarRelatriodasNotasFiscaisdoSite1", "N261GerarRelatriodosPedidosdeVendadoSite1"}) {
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
        registerScreen(QLatin1String(c.tela), [nome = QLatin1String(c.tela)](QWidget* pai) -> std::unique_ptr<QDialog> {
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
        const QStringList abertas =
            dispara(janela, QLatin1String(c.entrada), {[&](Driver&) {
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
    {
        Tfrmsuporte janela;
        Driver d(&janela);
        EXPECT_FALSE(telaRegistrada(QStringLiteral("frmanalisar_nota_compra")));
        EXPECT_FALSE(acao(janela, QStringLiteral("mnanalisar_nota_compra"))->isEnabled());
        EXPECT_FALSE(acao(janela, kEntradaTeste)->isEnabled());
        EXPECT_FALSE(d.habilitado(QStringLiteral("Button1")));
        EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("Button1"))->text(), QStringLiteral("Teste"));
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
        {"mnprograma_horario_verao", true,
         {QStringLiteral("Confirmação: Deseja Realmente Programar o Horário de Verão ?"),
          QStringLiteral("Atenção: Horário de Verão Programado com Sucesso. Verifique...")}},
        {"mnprograma_horario_verao", false,
         {QStringLiteral("Confirmação: Deseja Realmente Programar o Horário de Verão ?")}},
        {"mnverifica_truncamento", true, {QStringLiteral("Atenção: Impressora configurada no modo arredondamento.")}},
        {"mnprograma_truncamento", true,
         {QStringLiteral("Confirmação: Deseja realmente programar o truncamento na impressora fiscal?"),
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

}  // namespace suporte_teste
}  // namespace zx::test
