/*
 * Runs the program's main window, from building its menu, bars, panels and timers to starting the
 * session at the first showing and ending the program. The menu comes from the flat list of
 * arvore_menu(), and clicks on the menu, the side bar, the favourites and the desktop shortcuts
 * meet in executa_entrada, which runs a handler of this window or resets shared globals by the
 * entry's marks and opens another window. monta_menu_privilegios works out what is shown and
 * enabled, and runs again after a change of user, after the favourites are edited and after
 * windows marked "reconstroi". Timers move the clock and banner, watch the update mode, draw the
 * desktop shortcuts and follow the mass mail. Login, the Firebird checks, the session and the menu
 * have to come in that order, because each step reads globals or data the earlier ones prepared.
 */
#include "app/umenu.h"

#include "app/arvore_menu.h"
#include "app/envio_mala_direta.h"
#include "app/ferramentas_menu.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/preparo_consultas.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_acesso.h"
#include "common/aviso_modo_atualizacao.h"
#include "common/conexao_banco.h"
#include "common/erros_banco.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/modo_atualizacao.h"
#include "common/paineis_menu.h"
#include "common/privilegios.h"
#include "common/rotinas_sistema.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zx {
namespace {

// The faces the report layouts name: Arial and Times New Roman, plain and bold.
std::vector<report::Font> faces_relatorios() {
    // The nested loops give four faces: Arial, Arial bold, Times New Roman, Times New Roman bold.
    // FormShow queues one task for each, so a longer list means more work after the start.
    std::vector<report::Font> faces;
    for (const char* familia : {"Arial", "Times New Roman"}) {
        for (const bool negrito : {false, true}) {
            report::Font f;
            f.family = QString::fromLatin1(familia);
            f.bold = negrito;
            faces.push_back(f);
        }
    }
    return faces;
}

const QString kTitulo = QStringLiteral("Zentorix Deriravu - Sistema de Gestão Comercial...");

// The number of names in entradas decides how cria_barras wires the button: with one name the
// click is connected to that entry, with two a handler has to choose at click time, with none
// nothing is connected. The hints hold accented letters and are read as UTF-8, while the names are
// plain ASCII and are read as Latin-1.
struct BotaoLateral {
    const char* nome;
    const char* dica;
    // The menu entries it stands for, by preference: it acts as the first one shown, and is
    // enabled when that one is. None: a button without action, always disabled.
    const char* entradas;
};

// The order of the rows is the order of the buttons on the bar. The names are used elsewhere too:
// cria_barras looks up sbmov_ordem_servico with at() and tests for sbmov_nota_fiscal_venda, and
// monta_menu_privilegios uses sbbackup without a null check, so a renamed row has to be followed
// there.
const BotaoLateral kBarraEsquerda[] = {
    {"sbcad_produto", "Cadastro dos Produtos", "cad_produto"},
    {"sbcad_pessoa", "Cadastro das Pessoas", "cad_pessoa"},
    {"sbcad_veiculo", "Cadastro dos Veículos", "cad_veiculo"},
    {"sbmov_pedido_venda", "Pedido de Venda", ""},
    {"sbmov_nota_fiscal_venda", "Nota Fiscal de Venda", "mov_nota_fiscal_venda"},
    {"sbmov_contas_receber", "Contas a Receber", "mov_contas_receber"},
    {"sbmov_contas_pagar_fornecedor", "Contas a Pagar (Fornecedor)", "mov_contas_pagar_fornecedor"},
    // The technical-assistance opening is an empty window in this system: the workshop's
    // opening first, that one only when the workshop's is not shown.
    {"sbmov_ordem_servico", "Abertura da Ordem de Serviço",
     "mov_ordem_servico_oficina_mecanica mov_ordem_servico_assistencia_tecnica"},
    {"sbmov_ordem_servico_gerenciar", "Gerenciar Ordens de Serviço", ""},
    {"sbmov_ordem_servico_tecnico", "Gerenciar Ordens de Serviço dos Técnicos", ""},
    {"sbcad_agenda_telefonica", "Cadastro da Agenda Telefônica", "cad_agenda_telefonica"},
    {"sbbackup", "Cópia de Segurança...", "mnbackup"},
};

// Splits the space-separated names of one button, keeping their order of preference.
// SkipEmptyParts matters for the buttons without action: an empty text gives an empty list, not a
// list with one empty name. A name that is not on the bar gives an empty list as well.
QStringList entradas_botao(const QString& botao) {
    for (const BotaoLateral& b : kBarraEsquerda) {
        if (botao == QLatin1String(b.nome)) {
            return QString::fromLatin1(b.entradas).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    return {};
}

// The entry a side-bar button acts as: the first of its entries that is shown; empty when
// none is.
QString entrada_botao(const Tfrmmenu& menu, const QString& botao) {
    // The first visible entry wins even when it is disabled; a later one is not tried in its
    // place. What counts is the action's own visible flag, not whether the menu above it is shown.
    for (const QString& entrada : entradas_botao(botao)) {
        if (const QAction* a = menu.acao(entrada); a && a->isVisible()) {
            return entrada;
        }
    }
    return {};
}

// Pairs the DESCRICAO of a row in CAD_MODULO_SISTEMA with the object name of a top menu. The text
// is compared exactly, after trimming, and the action is used without a null check, so each name
// on the right must exist in arvore_menu().
const char* const kModulos[][2] = {
    {"GERAL", "modulo_geral"},
    {"COMPRAS", "modulo_compras"},
    {"VENDAS", "modulo_vendas"},
    {"FINANCEIRO", "modulo_financeiro"},
    {"RECURSOS HUMANOS", "modulo_recursos_humanos"},
    {"GERENCIAL", "modulo_gerencial"},
};

// Either flag is enough: with modo_off_line false and falha_conexao_servidor true the answer is
// still true. Callers ask this before they query the server, which may be out of reach then.
bool em_modo_frente_caixa() {
    return modo_off_line || falha_conexao_servidor;
}

// The side bar shows each button's whole hint, broken into short lines: the bar stays narrow.
QString legenda_botao_lateral(const QString& dica) {
    QStringList linhas;
    for (const QString& palavra : dica.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 counts the joining space, so a line holds up to 16 characters. "Contas a Pagar
        // (Fornecedor)" gives "Contas a Pagar" with 14; the next word would make 14 + 1 + 12 = 27
        // and starts a new line. A single word longer than 16 keeps a line to itself, uncut.
        if (!linhas.isEmpty() && linhas.last().size() + 1 + palavra.size() <= 16) {
            linhas.last() += QLatin1Char(' ') + palavra;
        } else {
            linhas << palavra;
        }
    }
    return linhas.join(QLatin1Char('\n'));
}

// Shows a menu entry only while it has something to show: a submenu whose entries are all
// hidden is hidden too. Answers whether anything of `m` shows.
bool mostra_submenus_com_entradas(QMenu* m) {
    // Works from the innermost submenus outwards, so the visibility of the entries themselves must
    // be settled before the call. Separators do not count: a submenu holding nothing else answers
    // false and is hidden by its caller.
    bool algum = false;
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        if (QMenu* sub = a->menu()) {
            // Set before the visible flag is read below, so that a submenu just hidden no longer
            // counts for its parent. The recursion stays outside the || expression, which would
            // otherwise skip the remaining submenus after the first visible entry.
            a->setVisible(mostra_submenus_com_entradas(sub));
        }
        algum = algum || a->isVisible();
    }
    return algum;
}

// Explains, where a disabled entry or key would otherwise do nothing, why it is not there.
const QString kSemSenhaIntervencao = QStringLiteral(
    "Indisponível nesta versão: falta a janela da senha de intervenção técnica.");

// The existence of this file is the whole signal: alterna_frente_caixa creates it empty or deletes
// it, and looks at nothing but whether it is there.
QString marcador_off_line() {
    return caminho_arquivo_servidor(QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line"));
}

}  // namespace

// Breaks a shortcut's text into two lines of at most 24 characters; anything past 48 is dropped.
// "Cadastro dos Produtos em Estoque" has a space at position 22, which becomes the break:
// "Cadastro dos Produtos" and "em Estoque".
QString quebra_texto_atalho(const QString& texto) {
    const QString t = texto.left(48);
    // Positions count from 1, hence t[p - 1]; the test against the size keeps the index inside
    // short texts. The first space found from 19 to 24 is used, not the last.
    for (int p = 19; p <= 24 && p <= t.size(); ++p) {
        if (t[p - 1] == QLatin1Char(' ')) {
            return t.left(p - 1) + QLatin1Char('\r') + t.mid(p, 24);
        }
    }
    // Without a space in that range the text is cut after 24 characters, even inside a word. A
    // short text such as "Clientes" also comes here and still gets its break, followed by an empty
    // second line.
    return t.left(24) + QLatin1Char('\r') + t.mid(24, 24);
}

// Version 3.0 passes whatever the other two values are. Another version passes only if both
// conditions below hold: "2.5" without the fiscal printer and with a server folder on a network
// path is accepted, the same with a folder on C: is not.
bool versao_firebird_aceita(const QString& versao, const QString& usa_impressora_fiscal,
                            const QString& servidor) {
    if (versao == QLatin1String("3.0")) {
        return true;  // the engine the program ships its private root for
    }
    // The escaped literal is two backslashes, the start of a network (UNC) path. "Sim" is compared
    // exactly, so an empty or differently written setting counts as not using the fiscal printer.
    return usa_impressora_fiscal != QLatin1String("Sim") &&
           servidor.startsWith(QLatin1String("\\\\"));
}

Tfrmmenu::Tfrmmenu(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmmenu"));
    setWindowTitle(kTitulo);
    resize(786, 481);
    // The three builders come before the timers, whose handlers use the status panels and the
    // other widgets without checking that they exist.
    cria_menu();
    cria_barras();
    cria_area_central();

    // Every error no window handles ends up here: logged, then shown; the program goes on.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);

    timer1_ = new QTimer(this);
    // Shorter than a second, so the clock does not normally skip one. The same tick moves the
    // banner, so changing the interval also changes its speed.
    timer1_->setInterval(600);
    connect(timer1_, &QTimer::timeout, this, [this] { timer1Timer(); });
    timer1_->start();
    Timer3_ = new QTimer(this);
    Timer3_->setInterval(30000);
    // Connected but not started: FormShow starts it once the session is ready. Handlers that may
    // throw go through ui::Janela::executa, because Qt does not support an exception leaving a
    // slot.
    connect(Timer3_, &QTimer::timeout, this,
            [this] { ui::Janela::executa([this] { Timer3Timer(); }); });
    timer_monta_menu_ = new QTimer(this);
    timer_monta_menu_->setInterval(3000);
    connect(timer_monta_menu_, &QTimer::timeout, this,
            [this] { ui::Janela::executa([this] { timer_monta_menuTimer(); }); });
    // Started before there is a session. Until the data module exists and is connected, the
    // handler returns at once and tries again 3 seconds later.
    timer_monta_menu_->start();
}

// Closing the window during a mass mail waits here until the sender has ended, before the members
// it may depend on go away.
Tfrmmenu::~Tfrmmenu() {
    if (thread_mala_direta_) {
        // The sender writes to the database until it has ended.
        thread_mala_direta_->aguarda();
    }
    // Null when FormShow stopped before creating it, for instance after a login that was not made
    // or a refused Firebird version.
    if (preparo_consultas_) {
        preparo_consultas_->grava();
    }
    // The global is cleared only if it still points to this window; one that already points to
    // another is left alone.
    if (frmmenu == this) {
        frmmenu = nullptr;
    }
}

// Starts a mass mail and answers whether it did. It answers false while another is running, when
// no factory is installed and when the factory returns nothing; only the first case shows a
// message.
bool Tfrmmenu::inicia_envio_mala_direta(int numero, int quantidade) {
    if (thread_mala_direta_ && thread_mala_direta_->em_execucao()) {
        mostra_mensagem(QStringLiteral("Já existe uma Mala Direta sendo enviada. Aguarde o término do envio..."));
        return false;
    }
    if (!fabrica_envio_mala_direta) {
        return false;
    }
    // Destroys the ended sender before the factory builds the next one. Assignment alone would
    // build the new one first and have both alive for a moment.
    thread_mala_direta_.reset();
    thread_mala_direta_ = fabrica_envio_mala_direta(numero);
    if (!thread_mala_direta_) {
        return false;
    }
    thread_mala_direta_->total_destinatarios = quantidade;
    // Must come before the direct call to timerthreadTimer below, which writes the progress text
    // only while this bar is not hidden.
    sbmala_direta_->show();
    timerthread_->start();
    // Called once by hand so that the first text does not wait a whole second for the timer;
    // processEvents then lets it be painted before this method returns.
    timerthreadTimer();
    QCoreApplication::processEvents();
    return true;
}

// Follows the sender through three states: running, where it rewrites the progress; ended, where
// it writes the result once and releases the sender; and none, where it leaves the text alone. The
// timer is not stopped here, so later ticks end in that third case.
void Tfrmmenu::timerthreadTimer() {
    EnvioMalaDireta* t = thread_mala_direta_.get();
    if (t && !sbmala_direta_->isHidden() && t->em_execucao()) {
        painel_mala_direta_->setText(QStringLiteral("Informações da Mala Direta:    Enviando Email %1 de %2")
                                         .arg(t->enviados())
                                         .arg(t->total_destinatarios.load()));
        return;
    }
    if (!t) {
        return;  // the last text stays
    }
    if (!t->em_execucao()) {
        // Waits for the thread's real end before the counts are read, so that the figures below
        // are final.
        t->aguarda();
        // Success only when every line with an address went; else how many of the total did.
        const int ok = t->enviados_com_sucesso();
        // With 10 recipients of whom 8 have an address, 8 sent is a success and 7 sent shows "7 de
        // 10". The test ok > 0 covers a mailing in which nobody has an address: 0 equals 0 there,
        // yet it must not be reported as sent.
        if (ok == t->com_endereco() && ok > 0) {
            painel_mala_direta_->setText(QStringLiteral("Mala Direta enviada com Sucesso!"));
        } else {
            painel_mala_direta_->setText(
                QStringLiteral("Informações da Mala Direta:    Envio encerrado: %1 de %2 Emails enviados")
                    .arg(ok)
                    .arg(t->total_destinatarios.load()));
        }
        // Copied out first, because the sender that holds the text is destroyed on the next step.
        const QString falha = t->falha();
        // Released before the message, whose wait lets this timer run again.
        thread_mala_direta_.reset();
        if (!falha.isEmpty()) {
            mostra_mensagem(falha);
        }
    }
}

// Turns the flat list of arvore_menu() into nested menus by the level of each entry. For the
// levels 0, 1, 1, 0, 1 the first and fourth become submenus and the others plain entries, since an
// entry is a submenu exactly when the next one is deeper.
void Tfrmmenu::cria_menu() {
    std::vector<QMenu*> pais;  // the open submenu of each level
    for (const EntradaMenu& e : arvore_menu()) {
        const QString nome = QString::fromLatin1(e.nome);
        const QString legenda = QString::fromUtf8(e.legenda);
        // Cuts the list back to the ancestors of this entry, so pais.back() is its direct parent.
        // A level may be at most one deeper than the entry before it; a bigger jump would fill the
        // gap with null menus.
        pais.resize(static_cast<std::size_t>(e.nivel));
        // The index comes from the element's address, so arvore_menu() has to return the same
        // contiguous container at each call, not a fresh copy.
        const std::size_t proximo = static_cast<std::size_t>(&e - arvore_menu().data()) + 1;
        const bool submenu =
            proximo < arvore_menu().size() && arvore_menu()[proximo].nivel > e.nivel;
        QAction* a = nullptr;
        if (submenu) {
            QMenu* m = e.nivel == 0 ? menuBar()->addMenu(legenda) : pais.back()->addMenu(legenda);
            m->setObjectName(nome);
            // A submenu is represented by its menu action, so it can be hidden and renamed through
            // acoes_ like any other entry.
            a = m->menuAction();
            pais.push_back(m);
        } else {
            a = e.nivel == 0 ? menuBar()->addAction(legenda) : pais.back()->addAction(legenda);
            // Keeps a pointer into the list, whose elements therefore must not move while the
            // window lives. A plain entry needs a name of its own: it is the key here, and
            // monta_menu_privilegios looks up the action by it.
            entradas_[nome] = &e;
            connect(a, &QAction::triggered, this,
                    [this, nome] { ui::Janela::executa([this, nome] { executa_entrada(nome); }); });
        }
        a->setObjectName(nome);
        if (!nome.isEmpty()) {
            acoes_[nome] = a;
        }
        // The top level is kept apart because monta_menu_privilegios decides for each of these
        // menus whether anything in it is left to show.
        if (e.nivel == 0) {
            topo_.push_back(a);
        }
    }
    // Designed hidden: F10 shows it.
    acao(QStringLiteral("mnsuporte"))->setVisible(false);
}

void Tfrmmenu::cria_barras() {
    CoolBar1_ = new QToolBar(this);
    CoolBar1_->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1_->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, CoolBar1_);
    for (const BotaoLateral& b : kBarraEsquerda) {
        auto* botao = new QToolButton(CoolBar1_);
        const QString nome = QString::fromLatin1(b.nome);
        botao->setObjectName(nome);
        botao->setToolTip(QString::fromUtf8(b.dica));
        botao->setText(legenda_botao_lateral(QString::fromUtf8(b.dica)));
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        botao->setAutoRaise(true);
        // Stays disabled until monta_menu_privilegios has worked out which entry the button stands
        // for and whether that one is enabled.
        botao->setEnabled(false);
        CoolBar1_->addWidget(botao);
        botoes_[nome] = botao;
        // Only a button with exactly one entry is connected here. sbmov_ordem_servico has two and
        // gets its own handler after the loop, because which one applies depends on what is
        // visible at the click.
        if (const QStringList entradas = entradas_botao(nome); entradas.size() == 1) {
            const QString entrada = entradas.first();
            botao_entrada_[nome] = entrada;
            connect(botao, &QToolButton::clicked, this, [this, nome, entrada] {
                ui::Janela::executa([this, nome, entrada] {
                    // The side bar opens the NF-e window without the certificate check.
                    const bool verificado = certificado_verificado;
                    if (nome == QLatin1String("sbmov_nota_fiscal_venda")) {
                        // With the flag on, the mark "C" in aplica_marcas skips the check. The
                        // earlier value is put back afterwards, so opening the same window from
                        // the menu is still checked if it was due.
                        certificado_verificado = true;
                    }
                    executa_entrada(entrada);
                    if (nome == QLatin1String("sbmov_nota_fiscal_venda")) {
                        certificado_verificado = verificado;
                    }
                });
            });
        }
    }
    connect(botoes_.at(QStringLiteral("sbmov_ordem_servico")), &QToolButton::clicked, this,
            [this] { ui::Janela::executa([this] { sbmov_ordem_servicoClick(); }); });

    CoolBar2_ = new QToolBar(this);
    CoolBar2_->setObjectName(QStringLiteral("CoolBar2"));
    CoolBar2_->setMovable(false);
    addToolBar(Qt::RightToolBarArea, CoolBar2_);
    for (int i = 1; i <= 12; ++i) {
        auto* relatorio = new QToolButton(CoolBar2_);
        relatorio->setObjectName(QStringLiteral("sbrel_%1").arg(i));
        relatorio->setEnabled(false);
        CoolBar2_->addWidget(relatorio);
    }
    auto* sair = new QToolButton(CoolBar2_);
    sair->setObjectName(QStringLiteral("sbsair"));
    sair->setToolTip(QStringLiteral("Fechar - Finalizar o Sistema"));
    sair->setText(QStringLiteral("Sair"));
    CoolBar2_->addWidget(sair);
    // Held in botoes_ but not in kBarraEsquerda, so the loop of monta_menu_privilegios that
    // enables and disables the side bar does not touch it.
    botoes_[QStringLiteral("sbsair")] = sair;
    connect(sair, &QToolButton::clicked, this, [] {
        // Halts at once: no close events, update mode untouched.
        if (termina_processo) {
            // An installed termina_processo takes the place of std::exit. The way out that also
            // clears the update mode set by this station is mnsairClick.
            termina_processo();
        } else {
            std::exit(0);
        }
    });
}

// The grid has the favourites and the background image side by side in row 0, the update-mode
// notice across both columns in row 1 and the mass mail's progress in row 2. Hidden widgets take
// no room, so the image fills what the others leave.
void Tfrmmenu::cria_area_central() {
    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    image1_ = new QLabel(central);
    image1_->setObjectName(QStringLiteral("image1"));
    image1_->setScaledContents(true);
    // Ignored in both directions: without it the size of the loaded picture would become a size
    // hint and could push the window's layout about.
    image1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(image1_, 0, 1);

    // The mass mail's progress, just above the status bar, from its first start on.
    sbmala_direta_ = new QStatusBar(central);
    sbmala_direta_->setObjectName(QStringLiteral("sbmala_direta"));
    sbmala_direta_->setSizeGripEnabled(false);
    painel_mala_direta_ = new QLabel(sbmala_direta_);
    painel_mala_direta_->setObjectName(QStringLiteral("sbmala_direta_painel"));
    painel_mala_direta_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbmala_direta_->addWidget(painel_mala_direta_, 1);
    sbmala_direta_->hide();
    layout->addWidget(sbmala_direta_, 2, 0, 1, 2);

    pnlfavoritos_ = new QFrame(central);
    pnlfavoritos_->setObjectName(QStringLiteral("pnlfavoritos"));
    pnlfavoritos_->setFixedWidth(180);
    pnlfavoritos_->setFrameShape(QFrame::StyledPanel);
    auto* lblfavoritos = new QPushButton(QStringLiteral("Favoritos"), pnlfavoritos_);
    lblfavoritos->setObjectName(QStringLiteral("lblfavoritos"));
    lblfavoritos->setFlat(true);
    QFont f = lblfavoritos->font();
    f.setBold(true);
    f.setUnderline(true);
    lblfavoritos->setFont(f);
    lblfavoritos->setGeometry(8, 8, 164, 24);
    connect(lblfavoritos, &QPushButton::clicked, this,
            [this] { ui::Janela::executa([this] { lblfavoritosClick(); }); });
    pnlfavoritos_->hide();
    layout->addWidget(pnlfavoritos_, 0, 0);

    lblmensagem_tef_operador_ = new QLabel(QStringLiteral("Mensagem ao Operador."), central);
    lblmensagem_tef_operador_->setObjectName(QStringLiteral("lblmensagem_tef_operador"));
    lblmensagem_tef_operador_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblmensagem_tef_operador_->hide();

    lblmodo_atualizacao_ = new QLabel(QStringLiteral("ATENÇÃO!!! MODO ATUALIZAÇÃO"), central);
    lblmodo_atualizacao_->setObjectName(QStringLiteral("lblmodo_atualizacao"));
    lblmodo_atualizacao_->setFixedHeight(26);
    lblmodo_atualizacao_->setAlignment(Qt::AlignCenter);
    lblmodo_atualizacao_->setStyleSheet(
        QStringLiteral("background: red; color: white; font-family: Tahoma; font-size: 20px;"));
    lblmodo_atualizacao_->hide();
    layout->addWidget(lblmodo_atualizacao_, 1, 0, 1, 2);
    setCentralWidget(central);

    // Created as a child of the central widget but kept out of the grid, so it floats over the
    // image. Its place is set by hand in resizeEvent and monta_painel_lembretes.
    pnlagendamento_ = new QFrame(central);
    pnlagendamento_->setObjectName(QStringLiteral("pnlagendamento"));
    pnlagendamento_->setFrameShape(QFrame::StyledPanel);
    pnlagendamento_->resize(300, 200);
    auto* agenda = new QVBoxLayout(pnlagendamento_);
    tviagendamento_ = new QTreeWidget(pnlagendamento_);
    tviagendamento_->setObjectName(QStringLiteral("tviagendamento"));
    tviagendamento_->setHeaderHidden(true);
    QFont negrito = tviagendamento_->font();
    negrito.setBold(true);
    tviagendamento_->setFont(negrito);
    auto* lblagendamento =
        new QPushButton(QStringLiteral("Ocultar Barra de Agendamento ( F11 )"), pnlagendamento_);
    lblagendamento->setObjectName(QStringLiteral("lblagendamento"));
    lblagendamento->setFlat(true);
    agenda->addWidget(tviagendamento_);
    agenda->addWidget(lblagendamento);
    connect(lblagendamento, &QPushButton::clicked, this, [this] { alterna_painel_lembretes(); });
    connect(tviagendamento_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ui::Janela::executa([this, item] {
            // Reminders hang below a date node, so an item without a parent, or with children of
            // its own, is not a reminder.
            if (item->childCount() > 0 || !item->parent()) {
                return;  // a date node
            }
            const QString t = item->text(0);
            // For "Lembrete 42: ..." the number starts at index 9 and the colon is at 11, so two
            // characters are taken and "042" converts to 42. A text without a number there gives
            // 0. The reminder window finds the number in the global numero_documento.
            const int inicio = QStringLiteral("Lembrete ").size();
            numero_documento =
                (QLatin1Char('0') + t.mid(inicio, t.indexOf(QLatin1Char(':')) - inicio)).toInt();
            if (auto janela = criaTela(QStringLiteral("frmcad_lembrete"), this)) {
                janela->exec();
            }
            // Rebuilds the tree after the window closes and so deletes the clicked item; item must
            // not be used after this call.
            monta_painel_lembretes();
        });
    });
    pnlagendamento_->hide();

    auto* sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    // One width for each panel; 0 marks the one that stretches. The positions are fixed by their
    // use in timer1Timer: time, date, version, company, user and banner, from 0 to 5.
    const int larguras[] = {65, 73, 90, 180, 80, 0};
    for (int i = 0; i < 6; ++i) {
        auto* painel = new QLabel(sb);
        painel->setObjectName(QStringLiteral("sbpainel_%1").arg(i));
        if (larguras[i] > 0) {
            painel->setMinimumWidth(larguras[i]);
            painel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        } else {
            // The scrolling banner is longer than any screen: it takes what is left.
            painel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            painel->setMinimumWidth(1);
        }
        painel->setAlignment(i < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        sb->addWidget(painel, larguras[i] > 0 ? 0 : 1);
        paineis_.push_back(painel);
    }
    setStatusBar(sb);

    // Only created here; inicia_envio_mala_direta starts it with the first mailing.
    timerthread_ = new QTimer(this);
    timerthread_->setObjectName(QStringLiteral("timerthread"));
    timerthread_->setInterval(1000);
    connect(timerthread_, &QTimer::timeout, this, [this] { timerthreadTimer(); });
}

// Answers null for an unknown or empty name. Calls with fixed names use the result directly, so
// those names must stay in arvore_menu().
QAction* Tfrmmenu::acao(const QString& nome) const {
    const auto it = acoes_.find(nome);
    return it == acoes_.end() ? nullptr : it->second;
}

QToolButton* Tfrmmenu::botao(const QString& nome) const {
    const auto it = botoes_.find(nome);
    return it == botoes_.end() ? nullptr : it->second;
}

void Tfrmmenu::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A show event also comes when the window is shown again later, and the session must be
    // started only once. The flag is set before the call because FormShow opens modal windows,
    // during which further events arrive.
    if (!primeira_exibicao_feita_) {
        primeira_exibicao_feita_ = true;
        ui::Janela::executa([this] { FormShow(); });
    }
}

void Tfrmmenu::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A resize can arrive before the panel has been built.
    if (pnlagendamento_) {
        // Bottom right of the client area.
        QWidget* c = centralWidget();
        // With a client area of 1000 x 700 and the panel at 300 x 200 the corner lands at 692,
        // 464: 8 pixels from the right edge and 36 from the bottom.
        pnlagendamento_->move(c->width() - pnlagendamento_->width() - 8,
                              c->height() - pnlagendamento_->height() - 36);
    }
}

// Pauses the background work that queries the database and later resumes it. Two suspensions in a
// row need only one release: the second finds the timers already stopped and records nothing.
void Tfrmmenu::suspende_consultas(bool suspende) {
    if (preparo_consultas_) {
        preparo_consultas_->suspende(suspende);
    }
    if (suspende) {
        // Only timers that were running are remembered, so a release does not start Timer3_ before
        // FormShow has done so itself.
        for (QTimer* t : {Timer3_, timer_monta_menu_}) {
            if (t->isActive()) {
                t->stop();
                suspensos_.push_back(t);
            }
        }
        return;
    }
    // start() begins a full new interval; the time that had passed before the suspension is not
    // counted.
    for (QTimer* t : suspensos_) {
        t->start();
    }
    suspensos_.clear();
}

// Ends the program from inside this window. encerrado_ is set before close(), so anything that
// runs during the closing already finds it on.
void Tfrmmenu::termina_aplicacao() {
    encerrado_ = true;
    close();
    // Asking to exit with no loop running would make every later modal window return at once.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

bool Tfrmmenu::verifica_versao_firebird() {
    // Off-line the till works from its own database: that engine is the one asked.
    const QString versao =
        obtem_versao_firebird(&dm->Firebird, dm_frente_caixa ? &dm_frente_caixa->Firebird : nullptr);
    // A refused version leads to the instructions below and then to false, on which FormShow ends
    // the program.
    if (versao_firebird_aceita(versao, usa_impressora_fiscal, diretorio_servidor)) {
        return true;
    }
    // Pads a line with spaces up to the given width. leftJustified does not cut unless told to, so
    // a longer line stays whole.
    auto passo = [](const QString& s, int largura = 85) {
        return s.leftJustified(largura, QLatin1Char(' '));
    };
    const QStringList linhas = {
        QStringLiteral("O Sistema Detectou que a Versão do Firebird está Incorreta."),
        QStringLiteral("A Atualização do Sistema deverá ser Feita com o Acompanhamento de um "
                       "Técnico da Zentorix Deriravu."),
        QString(),
        QStringLiteral("Entre em Contato com o Suporte Técnico: ") + fone_suporte_tecnico +
            QString(6, QLatin1Char(' ')),
        QStringLiteral("Endereço de E-mail: ") + email_suporte_tecnico +
            QString(15, QLatin1Char(' ')),
        QString(),
        passo(QStringLiteral(
            "Para Atualizar a Versão do Firebird no Banco de Dados Execute os Seguintes Passos:")),
        QString(),
        passo(QStringLiteral(
            "1º Execute a Instrução \"Backup_1_5.Bat\" nas Bases de Dados do Cliente")),
        passo(QStringLiteral(
            "    (Incluindo a Base de Histórico de Sistema e Frente de Caixa, se Houver);")),
        passo(QStringLiteral("2º Feche as conexões do Firebird 1.5 (Aplicação ou Serviço);")),
        passo(QStringLiteral("3º Desinstale o Firebird 1.5;")),
        passo(QStringLiteral("4º Reinicie o Servidor;")),
        passo(QStringLiteral(
                  "5º Exclua as Dll's \"gds32.dll\" e \"fbclient.dll\" no diretório System32/64;"),
              84),
        passo(QStringLiteral("6º Verifique no Gerenciador de Processos se existe algum Processo do "
                             "Firebird Ativo;")),
        passo(QStringLiteral("7º Exclua os Atalhos de Inicialização do Firebird 1.5;")),
        passo(QStringLiteral(
            "8º Instale o Firebird 2.5 (Opção de Instalação - SuperClassic, como Serviço);")),
        passo(QStringLiteral(
            "9º Execute a Instrução \"Restaurar_2_5.Bat\" nas Bases de Dados do Cliente;")),
        passo(QStringLiteral(
            "10º Copie a Udf.dll da Pasta Upgrade para a Nova Pasta do Firebird 2.5."))};
    mostra_mensagem(linhas.join(QLatin1Char('\r')));
    return false;
}

// Answers whether the program may go on, not whether the library is current. True comes when no
// update is asked for, when no password window exists and after a confirmed password; only a
// password that is not confirmed gives false.
bool Tfrmmenu::verifica_udf() {
    // The off-line test stands first so that the server's database is not queried while the till
    // works without it.
    if (em_modo_frente_caixa() ||
        !verifica_atualizacao_udf(dm->Firebird, [](const QString& t) { mostra_mensagem(t); })) {
        return true;
    }
    if (!senha_intervencao_disponivel()) {
        // Nobody could confirm the password: the notice was shown and the program goes on.
        return true;
    }
    if (!confirma_senha_intervencao_tecnica()) {
        return false;
    }
    const QString dez(10, QLatin1Char(' '));
    // Shown only after the password, because the steps are meant for the technician; the program
    // then carries on with the start.
    mostra_mensagem(QStringList{
        QStringLiteral("Para Atualizar o Arquivo Udf.dll Execute os Seguintes Passos:"), QString(),
        QStringLiteral("1º No Caso dos Mercados, coloque os Frente de Caixa Off-Line;"),
        QStringLiteral(
            "2º No Caso dos Retaguardas e Servidor, Feche o Sistema em Todas as Máquinas;"),
        QStringLiteral("3º Derrube o Firebird no Servidor;"),
        QStringLiteral("4º Copie o Arquivo Udf.dll que está salvo no diretório"),
        dez + diretorio_servidor + QStringLiteral("\\Upgrade\\Udf.dll"),
        QStringLiteral("          e Salve na Pasta da Instalação do Firebird no Servidor"),
        QStringLiteral(
            "          (Exemplo..: C:\\Arquivos de programas\\Firebird\\Firebird_1_5\\UDF);"),
        QStringLiteral("5º Ative o Firebird no Servidor;"),
        QStringLiteral("6º Abra o Sistema e Execute o Upgrade do Banco de Dados;"),
        QStringLiteral(
            "7º No Caso dos Retaguardas, peça para Sairem e Entrarem no Sistema Novamente;"),
        QStringLiteral("8º No Caso dos Mercados, coloque os Frente de Caixa On-Line.")}
                        .join(QLatin1Char('\r')));
    return true;
}

// Carries out the start of the session in a fixed order. Any early return ends the program, so the
// steps further down may count on a login and on an accepted database engine.
void Tfrmmenu::FormShow() {
    if (!login_efetuado) {
        mnsairClick();
        return;
    }
    // The checks and windows below run event loops of their own, in which a running timer would
    // fire. It is started at the very end, when the start is complete.
    Timer3_->stop();
    // A refused version skips the library check, which would query the same database.
    if (!verifica_versao_firebird() || !verifica_udf()) {
        termina_aplicacao();
        return;
    }
    // Comes before the menu and the background image, both of which work by the current company;
    // the menu also reads the current user.
    inicia_sessao();
    lblmensagem_tef_operador_->hide();
    monta_menu_privilegios();
    // From the event loop, a few at a time: what follows here and the clerk's first window come
    // between them.
    preparo_consultas_ = std::make_unique<PreparoConsultas>(arquivo_consultas_estacao());
    // The faces the report layouts name: the first report of the process would learn how they
    // shape before its first page.
    for (const report::Font& f : faces_relatorios()) {
        // The font is captured by value: the task runs later, when the temporary list this loop
        // walks is gone. Tasks are queued before inicia() is called.
        preparo_consultas_->depois([f] { report::learnFace(f); });
    }
    preparo_consultas_->inicia();
    carrega_imagem_fundo_menu();
    aplica_skin_usuario();
    // A hook that may not be installed, hence the test of the function itself. The check needs the
    // server and is left out off-line.
    if (!em_modo_frente_caixa() && verifica_validade_certificado_nfe) {
        verifica_validade_certificado_nfe();
    }
    QString fone = fone_suporte_tecnico;
    QString email = email_suporte_tecnico;
    // The contact data of the session serve as defaults and give way to the software house's
    // record when that dataset is open and has a row. The banner is built afterwards so that it
    // carries the final values.
    if (!em_modo_frente_caixa() && dm->qrysoftware_house.active() &&
        !dm->qrysoftware_house.isEmpty()) {
        fone = dm->qrysoftware_house.fieldByName("FONE").asString();
        email = dm->qrysoftware_house.fieldByName("EMAIL").asString();
    }
    banner_ = QStringLiteral(
                  "       <<< >>>       Zentorix Deriravu & Comércio Ltda  -  Desenvolvimento de "
                  "Deriravu Comerciais, Industriais e Específicos    Fone: ") +
              fone + QStringLiteral("   -   Suporte  Técnico   ( ") + email + QStringLiteral(" )");
    paineis_[5]->setText(banner_);
    // The check was made above, so the first window marked "C" does not repeat it. Changing the
    // user switches the flag off again.
    certificado_verificado = true;
    try {
        // findField answers null for a missing column, which skips the offer; only the exact value
        // "2" opens the window.
        const db::Field* f = dm->qryusuario_sistema.findField("CONFIGURAR_PRIMEIRO_ACESSO");
        if (f && f->asString() == QLatin1String("2")) {
            if (auto janela =
                    criaTela(QStringLiteral("frmcad_usuario_sistema_configuracao"), this)) {
                janela->exec();
            }
        }
    } catch (const std::exception&) {
        // The first-access settings are an offer; the main window goes on without them.
    }
    if (!em_modo_frente_caixa() && pede_cidade_empresa) {
        ui::Janela::executa([this] { pede_cidade_empresa(this); });
    }
    // The field is looked for first, so the parameter is not read where the column does not exist.
    if (!em_modo_frente_caixa() && dm->qryempresa.findField("MODO_ATUALIZACAO") &&
        verifica_parametro_empresa(QStringLiteral("MODO_ATUALIZACAO"))) {
        // Only the general flag is set, not modo_atualizacao_desta_estacao: this station did not
        // switch the mode on. It therefore keeps being warned by Timer3Timer and does not clear
        // the mode when it exits.
        modo_atualizacao_ativo = true;
        mostra_modo_atualizacao(true);
    }
    Timer3_->start();
}

// The menu text names what a click will do, not the present state: with the mode on it reads
// "Desativar Modo Atualização".
void Tfrmmenu::mostra_modo_atualizacao(bool ligado) {
    lblmodo_atualizacao_->setVisible(ligado);
    acao(QStringLiteral("mnmodo_atualizacao"))
        ->setText((ligado ? QStringLiteral("Desativar") : QStringLiteral("Ativar")) +
                  QStringLiteral(" Modo Atualização"));
}

bool Tfrmmenu::entrada_disponivel(const EntradaMenu& e) const {
    // The zx:: is needed: without it the name would find this member and call itself without end.
    return zx::entrada_disponivel(e);
}

// Works in passes whose order counts: plain entries first, then the fixed ones, the password rule,
// the submenus, the modules and last the side bar, since each pass reads or overrides what an
// earlier one set. It can be run again at any time and starts from the current company and user.
void Tfrmmenu::monta_menu_privilegios() {
    const bool off_line = em_modo_frente_caixa();
    // Stays empty off-line, so the next loop then shows only the "ecf_" entries and the fixed list
    // adds the rest.
    QStringList permitidas;
    if (!off_line) {
        for (const QString& t : telas_permitidas(dm->Firebird, empresa_atual, usuario_logado)) {
            permitidas << t.toLower();
        }
    }
    for (const auto& [nome, e] : entradas_) {
        QAction* a = acoes_.at(nome);
        if (QString::fromUtf8(e->legenda) == QLatin1String("-")) {
            continue;
        }
        // The entry cad_produto is shown when frmcad_produto is among the permitted screens. Both
        // sides are in lower case, so the spelling in the database does not matter.
        const bool mostra = nome.startsWith(QLatin1String("ecf_")) ||
                            permitidas.contains(QStringLiteral("frm") + nome.toLower());
        a->setVisible(mostra);
        // Separate from visibility: a permitted entry that is not available stays in view,
        // disabled, and the status tip can say why.
        a->setEnabled(entrada_disponivel(*e));
        const bool sem_janela = entrada_sem_janela(*e);
        a->setStatusTip(sem_janela ? dica_sem_janela() : QString());
        a->setToolTip(sem_janela ? dica_sem_janela() : QString());
    }
    // Runs after the loop above, which hides entries without a privilege and would otherwise hide
    // these too. Names that are not in the menu are skipped.
    for (const QString& nome : off_line ? entradas_fixas_off_line() : entradas_fixas_online()) {
        if (QAction* a = acao(nome)) {
            a->setVisible(true);
        }
    }
    // Entries that ask for the technical-intervention password stay disabled while no such
    // window exists, and say why.
    const bool senha_tecnica = senha_intervencao_disponivel();
    // A second pass because it must override the setEnabled(true) the first may have given. It
    // only ever disables; with a password window present the entries keep their state.
    for (const auto& [nome, e] : entradas_) {
        if (nome == QLatin1String("mnmodo_atualizacao") ||
            marcas_entrada(*e).contains(QStringLiteral("senha"))) {
            QAction* a = acoes_.at(nome);
            if (!senha_tecnica) {
                a->setEnabled(false);
                a->setStatusTip(kSemSenhaIntervencao);
                a->setToolTip(kSemSenhaIntervencao);
            }
        }
    }
    // The "Suporte" menu keeps the state F10 chose.
    const QAction* suporte = acao(QStringLiteral("mnsuporte"));
    // Remembers which top menus have something to show. The modules are all hidden next, so their
    // visible flag can no longer tell this when the query below wants to show them.
    std::map<QAction*, bool> com_entradas;
    for (QAction* topo : topo_) {
        if (topo == suporte) {
            continue;
        }
        // A top entry without a submenu counts as having something to show, and its own visibility
        // is left as the earlier passes set it.
        const bool algum = topo->menu() ? mostra_submenus_com_entradas(topo->menu()) : true;
        com_entradas[topo] = algum;
        if (topo->menu()) {
            topo->setVisible(algum);
        }
    }
    // A module comes back only if the query names it and it has visible entries. Off-line the
    // query is not made, so these menus stay hidden.
    for (const auto& m : kModulos) {
        acao(QString::fromLatin1(m[1]))->setVisible(false);
    }
    // Side-bar buttons: enabled with the entry they stand for, by the menu's own rule; one
    // whose window is not part of the program says so, as the menu does.
    for (const BotaoLateral& b : kBarraEsquerda) {
        QToolButton* botao_lateral = botoes_.at(QString::fromLatin1(b.nome));
        // A button whose entries are all hidden gives an empty name, for which acao answers null;
        // the button is then disabled.
        const QAction* a = acao(entrada_botao(*this, botao_lateral->objectName()));
        botao_lateral->setEnabled(a && a->isEnabled());
        const bool sem_acao = entradas_botao(botao_lateral->objectName()).isEmpty();
        botao_lateral->setStatusTip(sem_acao ? dica_sem_janela() : a ? a->statusTip() : QString());
    }
    if (off_line) {
        // Placed after the loop, which may just have enabled this button.
        botao(QStringLiteral("sbbackup"))->setEnabled(false);
    } else {
        db::Statement st(
            dm->Firebird,
            "SELECT DESCRICAO FROM CAD_MODULO_SISTEMA WHERE INATIVO = '1' AND BLOQUEADO = '1'");
        st.execute();
        while (st.next()) {
            const QString descricao = st.field(0).asString().trimmed();
            for (const auto& m : kModulos) {
                if (descricao == QLatin1String(m[0])) {
                    QAction* modulo = acao(QString::fromLatin1(m[1]));
                    // A menu that is not on the top level is not in the map; the lookup then gives
                    // false and it stays hidden.
                    modulo->setVisible(com_entradas[modulo]);
                }
            }
        }
    }
    if (!off_line) {
        bool favoritos = false;
        // Naming a missing column would make the SELECT fail, so its existence is asked first.
        // Without the column the favourites panel is simply hidden.
        if (verifica_campo_existe(dm->Firebird, QStringLiteral("CAD_USUARIO_SISTEMA"),
                                  QStringLiteral("USA_MENU_ACESSO_FAVORITO"))) {
            db::Statement st(
                dm->Firebird,
                " SELECT USA_MENU_ACESSO_FAVORITO    FROM CAD_USUARIO_SISTEMA        WHERE "
                "EMPRESA  = :EMPRESA          AND CADASTRO = :USUARIO      ");
            st.param("EMPRESA") = empresa_atual;
            st.param("USUARIO") = usuario_logado;
            st.execute();
            // next() is tested first: a user without a row counts as not using the favourites.
            favoritos = st.next() && st.field(0).asString() == QLatin1String("2");
            st.close();
        }
        if (favoritos) {
            monta_painel_favoritos();
        } else {
            pnlfavoritos_->hide();
        }
        monta_painel_lembretes();
    }
    // The shortcuts belong to the user they were drawn for. They are removed here, and with
    // icones_montados empty timer_monta_menuTimer draws them again on a later tick.
    if (icones_montados == QLatin1String("sim")) {
        remove_icones_area_trabalho();
    }
    icones_montados.clear();
}

// The panels read through the report access path, as reports do.
void Tfrmmenu::monta_painel_favoritos() {
    // Clears the buttons of the previous call but spares the heading, which is built only once.
    // findChildren returns a list of its own, so deleting while walking it is fine.
    for (QPushButton* b :
         pnlfavoritos_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->objectName() != QLatin1String("lblfavoritos")) {
            delete b;
        }
    }
    pnlfavoritos_->show();
    // The panel may have been shown just now and not yet laid out, so its own height can be out of
    // date; the taller of the two decides how many buttons fit.
    const int altura = std::max(pnlfavoritos_->height(), centralWidget()->height());
    const int capacidade = capacidade_painel_favoritos(altura);
    const auto favoritos = lista_favoritos(dm->Relatorios, empresa_atual, usuario_logado);
    int posicao = 0;
    for (const TelaFavorita& f : favoritos) {
        if (posicao >= capacidade) {
            break;
        }
        // The catalogue's letter case may differ from the entry's name.
        const QString entrada = f.nome_tela.mid(3).toLower();
        // mid(3) has removed the "frm" prefix, so frmcad_produto is looked up as cad_produto.
        if (f.nome_tela.isEmpty() || entradas_.count(entrada) == 0) {
            continue;  // a screen without a menu entry gets no button
        }
        // Counts only buttons really made, so a skipped screen leaves no gap and uses up none of
        // the capacity.
        ++posicao;
        auto* b = new QPushButton(f.nome_exibicao, pnlfavoritos_);
        b->setObjectName(QStringLiteral("sbfavorito_") + entrada);
        b->setFocusPolicy(Qt::NoFocus);
        // The position starts at 1: the first button is at 54, below the heading, the second at
        // 99. With a height of 38 that leaves 7 pixels between them.
        b->setGeometry(8, posicao * 45 + 9, pnlfavoritos_->width() - 16, 38);
        b->show();
        connect(b, &QPushButton::clicked, this, [this, entrada] {
            ui::Janela::executa([this, entrada] { executa_entrada(entrada); });
        });
    }
    auto* suporte = new QPushButton(QStringLiteral("Suporte Online"), pnlfavoritos_);
    suporte->setObjectName(QStringLiteral("sbsuporte_online"));
    suporte->setFocusPolicy(Qt::NoFocus);
    suporte->setGeometry(8, topo_botao_suporte(static_cast<int>(favoritos.size()), capacidade),
                         pnlfavoritos_->width() - 16, 40);
    connect(suporte, &QPushButton::clicked, this, [this] {
        ui::Janela::executa([this] { executa_entrada(QStringLiteral("mnacessa_suporte_online")); });
    });
    suporte->show();
}

// The bar's width and the status bar's height are each taken twice, which leaves room for both
// side bars. A window of 1000 x 700 with a bar of 100, a status bar of 20 and a panel of 300 x 200
// gives x = 1000 - 200 - 300 + 33 = 533 and y = 700 - 40 - 200 - 36 = 424. The result is not
// clamped, so a small window can give negative values.
QPoint posicao_painel_lembretes(QSize janela, int altura_status, int largura_barra, QSize painel) {
    return {janela.width() - 2 * largura_barra - painel.width() + 33,
            janela.height() - 2 * altura_status - painel.height() - 36};
}

void Tfrmmenu::monta_painel_lembretes() {
    tviagendamento_->clear();
    // Near the window's lower right corner, inside the side bars and above the status bar.
    const QPoint lugar = posicao_painel_lembretes(size(), statusBar()->height(), CoolBar1_->width(),
                                                  pnlagendamento_->size());
    // The place is worked out in the window's coordinates, while move() expects those of the
    // panel's parent.
    pnlagendamento_->move(pnlagendamento_->parentWidget()->mapFrom(this, lugar));
    // Hidden before the query, so a user without reminders does not keep the panel of an earlier
    // call.
    pnlagendamento_->hide();
    const auto lembretes = lista_lembretes(dm->Relatorios, empresa_atual, usuario_logado);
    if (lembretes.empty()) {
        return;
    }
    pnlagendamento_->show();
    pnlagendamento_->raise();
    QTreeWidgetItem* dia = nullptr;
    for (const Lembrete& l : lembretes) {
        const QString texto =
            QStringLiteral("Dia: ") + l.data.toString(QStringLiteral("dd/MM/yyyy"));
        // Only the latest date node is compared, so the list has to arrive grouped by date. Two
        // reminders of the 1st and one of the 2nd give two nodes; a date that came back later
        // would get a second node.
        if (!dia || dia->text(0) != texto) {
            dia = new QTreeWidgetItem(tviagendamento_, {texto});
        }
        new QTreeWidgetItem(dia, {l.texto});
    }
    tviagendamento_->expandAll();
}

void Tfrmmenu::alterna_painel_lembretes() {
    // isHidden() tells whether the panel itself was hidden, whatever the state of the window
    // around it, which makes it the right value to toggle.
    pnlagendamento_->setVisible(pnlagendamento_->isHidden());
    if (!pnlagendamento_->isHidden()) {
        pnlagendamento_->raise();
    }
}

// Takes the user's record from the till's own data module while off-line, if that module exists,
// and from the main one otherwise. A closed dataset or a missing field gives an empty name to
// aplica_skin.
void aplica_skin_usuario() {
    db::ClientDataSet& usuario = em_modo_frente_caixa() && dm_frente_caixa
                                     ? dm_frente_caixa->qryusuario_sistema
                                     : dm->qryusuario_sistema;
    const db::Field* f = usuario.active() ? usuario.findField("APARENCIA_VISUAL_SISTEMA") : nullptr;
    aplica_skin(f ? f->asString().trimmed() : QString());
}

QStringList lista_arquivos_skin() {
    // Comes first because the folder passed below, diretorio_programa, is one of the session's
    // globals and this function may be called before a session has started.
    carrega_dados_sessao();
    return lista_arquivos_skin(diretorio_programa);
}

void Tfrmmenu::carrega_imagem_fundo_menu() {
    zx::carrega_imagem_fundo_menu(image1_);
}

void Tfrmmenu::keyPressEvent(QKeyEvent* e) {
    // The modifiers are compared exactly, so Shift+F2 is not taken here and goes on to
    // QMainWindow.
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        ui::Janela::executa([this] {
            if (auto janela = criaTela(QStringLiteral("frmcons_produto_individual"), this)) {
                janela->exec();
            }
            titulo_tela_atual = windowTitle();
        });
    } else if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) {
        QAction* suporte = acao(QStringLiteral("mnsuporte"));
        // This choice lasts: monta_menu_privilegios leaves the support menu out when it rebuilds
        // the others.
        suporte->setVisible(!suporte->isVisible());
    } else if (e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        alterna_painel_lembretes();
    } else if (e->key() == Qt::Key_C && e->modifiers() == Qt::ControlModifier) {
        ui::Janela::executa([this] {
            if (auto janela = criaTela(QStringLiteral("frmcad_empresa_configuracoes"), this)) {
                janela->exec();
            }
        });
    } else {
        // Keys not handled here go to the base class, which decides about the event itself; the
        // return keeps the accept() below from claiming them.
        QMainWindow::keyPressEvent(e);
        return;
    }
    e->accept();
}

void Tfrmmenu::timer1Timer() {
    paineis_[0]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    paineis_[1]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    paineis_[2]->setText(QStringLiteral("Versão ") + versao_sistema);
    for (const auto& [painel, texto] : {std::pair{paineis_[3], fantasia_empresa},
                                        std::pair{paineis_[4], login_usuario}}) {
        // Touches the panel only when the text has changed, which saves a new layout on each tick.
        // setFixedWidth also sets the minimum, so a shorter name that follows keeps the wider
        // panel.
        if (painel->text() != texto) {
            painel->setText(texto);
            // The whole name shows: the panel grows past its designed width when needed.
            painel->setFixedWidth(std::max(painel->minimumWidth(),
                                           painel->fontMetrics().horizontalAdvance(texto) + 12));
        }
    }
    const QString t = paineis_[5]->text();
    // Moves the first two characters to the end: "ABCDEF" becomes "CDEFAB". Nothing is lost, so
    // the banner runs round without a stored position.
    paineis_[5]->setText(t.mid(2) + t.left(2));
}

void Tfrmmenu::Timer3Timer() {
    // The station that switched the update mode on is the one at work on it and must not be warned
    // by its own flag.
    if (!modo_atualizacao_desta_estacao) {
        avisa_modo_atualizacao(dm->Firebird);
    }
}

// Prepares the globals the next window will read, from the marks of its menu entry. The marks are
// applied in the order listed, so a later one can override an earlier: "P" followed by "Noff"
// leaves the new-record button off. Marks not handled here, such as "senha" and "reconstroi", are
// read by executa_entrada and abre_janela.
void Tfrmmenu::aplica_marcas(const EntradaMenu& e) {
    for (const QString& m : marcas_entrada(e)) {
        if (m == QLatin1String("N")) {
            mostra_botao_novo_consulta = true;
        } else if (m == QLatin1String("Noff")) {
            mostra_botao_novo_consulta = false;
        } else if (m == QLatin1String("D")) {
            numero_documento = 0;
        } else if (m == QLatin1String("T")) {
            texto_retorno.clear();
        } else if (m == QLatin1String("E")) {
            conta_email_envio = 0;
        } else if (m == QLatin1String("P")) {
            // Clears the selection together with the flags for registering and changing, so that
            // nothing left by an earlier window turns the next search into an edit.
            cliente_selecionado = 0;
            fornecedor_selecionado = 0;
            cadastra_fornecedor = altera_fornecedor = false;
            cadastra_transportadora = altera_transportadora = false;
            mostra_botao_novo_consulta = true;
        } else if (m == QLatin1String("R")) {
            produto_selecionado = 0;
            importacao_em_andamento = false;
            mostra_botao_novo_consulta = true;
        } else if (m == QLatin1String("NFe") || m == QLatin1String("NFCe") ||
                   m == QLatin1String("NFSe")) {
            // The mark itself is the value stored, so its spelling has to match what is compared
            // with modelo_documento_fiscal.
            modelo_documento_fiscal = m;
        } else if (m == QLatin1String("cliente0")) {
            cliente_selecionado = 0;
        } else if (m == QLatin1String("recibo0")) {
            numero_recibo = 0;
        } else if (m == QLatin1String("produto_historico0")) {
            produto_historico = 0;
        } else if (m == QLatin1String("pessoa_historico0")) {
            pessoa_historico = 0;
        } else if (m == QLatin1String("C")) {
            // Checks at most once until the flag is cleared again, which mnalterar_usuarioClick
            // does. The flag is set even when no check is installed.
            if (!certificado_verificado && !em_modo_frente_caixa()) {
                if (verifica_validade_certificado_nfe) {
                    verifica_validade_certificado_nfe();
                }
                certificado_verificado = true;
            }
        }
    }
}

void Tfrmmenu::abre_janela(const EntradaMenu& e, const QString& janela) {
    // Must come before the window opens, since the marks set the globals it starts from.
    aplica_marcas(e);
    if (!abreTela(janela, this)) {
        return;
    }
    // Read after abreTela returns, so that changes made in the window already count when the menu
    // is rebuilt.
    if (marcas_entrada(e).contains(QStringLiteral("reconstroi"))) {
        monta_menu_privilegios();
    }
}

// The common way in for the menu, the side bar, the favourites and the shortcuts. Names with a
// handler of their own are tested first, then entries that ask for the password, then the ordinary
// ones. An unknown name or an unavailable entry does nothing.
void Tfrmmenu::executa_entrada(const QString& nome) {
    const auto it = entradas_.find(nome);
    if (it == entradas_.end()) {
        return;
    }
    const EntradaMenu& e = *it->second;
    if (nome == QLatin1String("mnsair")) {
        mnsairClick();
    } else if (nome == QLatin1String("mnpapel_parede")) {
        mnpapel_paredeClick();
    } else if (nome == QLatin1String("mnalterar_usuario")) {
        mnalterar_usuarioClick();
    } else if (nome == QLatin1String("mnconfiguracao_sistema")) {
        mnconfiguracao_sistemaClick();
    } else if (nome == QLatin1String("mnmodo_atualizacao")) {
        mnmodo_atualizacaoClick();
    } else if (nome == QLatin1String("mnfrente_caixa_offline")) {
        mnfrente_caixa_offlineClick();
    } else if (nome == QLatin1String("mnfrente_caixa_online")) {
        mnfrente_caixa_onlineClick();
    } else if (nome == QLatin1String("mnaltera_produtos_decreto1173")) {
        mnaltera_produtos_decreto1173Click();
    } else if (nome == QLatin1String("mnacessa_suporte_online")) {
        mnacessa_suporte_onlineClick();
    } else if (marcas_entrada(e).contains(QStringLiteral("senha"))) {
        // Only a confirmed password opens the window; entrada_disponivel is not asked on this
        // path.
        if (confirma_senha_intervencao_tecnica()) {
            abre_janela(e, janela_entrada(e));
        }
    } else if (entrada_disponivel(e)) {
        abre_janela(e, janela_entrada(e));
    }
}

void Tfrmmenu::sbmov_ordem_servicoClick() {
    const QString entrada = entrada_botao(*this, QStringLiteral("sbmov_ordem_servico"));
    if (!entrada.isEmpty()) {
        // Clears the number another window may have left, so that the opening does not start on
        // that document.
        numero_documento = 0;
        executa_entrada(entrada);
    }
}


void Tfrmmenu::mnsairClick() {
    // Only the station that switched the update mode on switches it off when leaving. An error in
    // doing so is swallowed, so that a lost database cannot keep the program from closing.
    if (modo_atualizacao_desta_estacao) {
        try {
            grava_modo_atualizacao(dm->Firebird, false);
        } catch (const db::Error&) {
            // The flag stays on: the technician switches it off from another start.
        }
    }
    termina_aplicacao();
}

void Tfrmmenu::mnalterar_usuarioClick() {
    Tfrmsenha_acesso login(conexao_login(), this);
    login.exec();
    if (!login_efetuado) {
        return;
    }
    // The same order as in FormShow: the session first, then the menu and image that depend on it.
    // The certificate flag is cleared last, so the next window marked "C" checks again.
    inicia_sessao();
    monta_menu_privilegios();
    carrega_imagem_fundo_menu();
    certificado_verificado = false;
}

void Tfrmmenu::mnpapel_paredeClick() {
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Selecionar Papel de Parede"), QDir::homePath(),
        QStringLiteral("Todas as Imagens ( *.bmp, *.jpeg, *.jpg) (*.bmp *.jpg *.jpeg);;Bitmaps "
                       "(*.bmp) (*.bmp);;"
                       "JPG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) (*.jpeg)"));
    if (arquivo.isEmpty()) {
        return;
    }
    const QPixmap imagem(arquivo);
    // The picture is shown before the question, so answering no still leaves it in place until the
    // background is loaded again; only yes stores it.
    image1_->setPixmap(imagem);
    if (QMessageBox::question(
            this, QStringLiteral("Papel de Parede Padrão"),
            QStringLiteral("Desejas configurar o papel de parede como padrão do sistema ?")) !=
        QMessageBox::Yes) {
        return;
    }
    // The name has no extension yet: company 3 gives fundo_3 in the picture folder, and the suffix
    // of the chosen file is added below.
    const QString alvo = junta_caminho(junta_caminho(diretorio_programa, QStringLiteral("picture")),
                                       QStringLiteral("fundo_%1").arg(empresa_atual));
    const QString sufixo = QLatin1Char('.') + QFileInfo(arquivo).suffix().toLower();
    const QStringList extensoes = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                   QStringLiteral(".bmp")};
    // The filters of the dialog do not rule out a typed name with another ending, so the suffix is
    // checked here, in lower case.
    if (!extensoes.contains(sufixo)) {
        return;
    }
    if (!imagem.save(alvo + sufixo)) {
        // A failed save may leave a partial file behind, which would later be loaded as the
        // background.
        QFile::remove(alvo + sufixo);
    }
    // Keeps a single background for each company: once fundo_3.bmp is stored, fundo_3.jpg and
    // fundo_3.jpeg go.
    for (const QString& outra : extensoes) {
        if (outra != sufixo) {
            QFile::remove(alvo + outra);
        }
    }
}

void Tfrmmenu::mnconfiguracao_sistemaClick() {
    const QString ini = caminho_arquivo_ini();
    if (!QFileInfo::exists(ini)) {
        mostra_mensagem(QStringLiteral("Arquivo não encontrado < ") + ini +
                        QStringLiteral(" >..."));
        return;
    }
    // The desktop's text editor stands in for Notepad.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ini))) {
        mostra_mensagem(QStringLiteral("Arquivo não encontrado < editor de textos >..."));
        return;
    }
    mostra_mensagem(
        QStringLiteral("O sistema precisa ser reiniciado para que as novas alterações tenham "
                       "efeito no sistema..."));
}

void Tfrmmenu::mnmodo_atualizacaoClick() {
    if (!confirma_senha_intervencao_tecnica()) {
        return;
    }
    // Kept so that a failed write can restore it. A plain false would be wrong if this station had
    // already switched the mode on and was now switching it off.
    const bool anterior_desta_estacao = modo_atualizacao_desta_estacao;
    modo_atualizacao_desta_estacao = true;
    try {
        // Writes the opposite of the present state. The global itself is turned only after the
        // write has succeeded.
        grava_modo_atualizacao(dm->Firebird, !modo_atualizacao_ativo);
    } catch (const db::Error& e) {
        // Rolled back: the other workstations were told nothing, so this one must not show the
        // mode switched (a technician would update the database with them still in it).
        modo_atualizacao_desta_estacao = anterior_desta_estacao;
        mostra_erro(QStringLiteral("Não foi possível gravar o Modo Atualização. Nada foi alterado.\r") +
                    QString::fromUtf8(e.what()));
        return;
    }
    modo_atualizacao_ativo = !modo_atualizacao_ativo;
    mostra_modo_atualizacao(modo_atualizacao_ativo);
    if (modo_atualizacao_ativo) {
        avisa_modo_atualizacao(dm->Firebird);
    }
    // Follows the new state: after switching off, the station no longer counts as the one that
    // holds the mode.
    modo_atualizacao_desta_estacao = modo_atualizacao_ativo;
}

void Tfrmmenu::mnfrente_caixa_offlineClick() {
    alterna_frente_caixa(true);
}

void Tfrmmenu::mnfrente_caixa_onlineClick() {
    alterna_frente_caixa(false);
}

void Tfrmmenu::alterna_frente_caixa(bool off_line) {
    const QString marcador = marcador_off_line();
    // A server folder this machine cannot reach is named in the messages as configured.
    const QString mostrado =
        marcador.isEmpty()
            ? junta_caminho(diretorio_servidor, QStringLiteral("Trabalhar_Frente_Caixa_OFF_Line"))
            : marcador;
    const QString destino = off_line ? QStringLiteral("Off-Line") : QStringLiteral("On-Line");
    const QString origem = off_line ? QStringLiteral("On-Line") : QStringLiteral("Off-Line");
    // The marker exists exactly while the tills are off-line, so equality means the wanted state
    // is already there: going off-line with the file present, or on-line without it, ends here.
    if (QFileInfo::exists(marcador) == off_line) {
        mostra_mensagem(QStringLiteral("Os Frente de Caixa já Estão Trabalhando ") + destino +
                        QStringLiteral(". Verifique..."));
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Essa Rotina Colocará Todos os Frente de Caixa ") +
                            destino + QStringLiteral(". Desejas Realmente Executar ?"))) {
        return;
    }
    const bool confirmada = confirma_senha_prevencao();
    // The password window may have changed the global title, so it is put back whether or not the
    // password was confirmed.
    titulo_tela_atual = windowTitle();
    if (!confirmada) {
        return;
    }
    const QString acao = off_line ? QStringLiteral("Criar") : QStringLiteral("Excluir");
    const QString continua =
        QStringLiteral("\r\rOs Frente de Caixa continuam a Trabalhar ") + origem;
    bool falhou = false;
    if (off_line) {
        QFile f(marcador);
        // Opening for writing is enough to create the empty file. The QFile closes it at the end
        // of this block, before its existence is tested below.
        falhou = !f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    } else {
        // A file that stays is reported below; only an outright refusal counts as a problem.
        QFile::remove(marcador);
    }
    if (falhou) {
        mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao ") + acao +
                        QStringLiteral(" o Arquivo ") + mostrado + continua);
    } else if (QFileInfo::exists(marcador) != off_line) {
        // The result is judged by the file itself: after going off-line it must exist, after going
        // on-line it must be gone. This also catches a deletion that failed silently.
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu ") + acao +
                        QStringLiteral(" o Arquivo ") + mostrado + continua);
    } else {
        mostra_mensagem(
            QStringLiteral("Aguarde 30 Segundos até que Todos os Frente de Caixa estejam ") +
            destino);
    }
}

void Tfrmmenu::lblfavoritosClick() {
    if (mostra_favoritos) {
        mostra_favoritos();
    }
    // Rebuilds everything, not just the panel, because the favourites buttons are made as part of
    // this method.
    monta_menu_privilegios();
}

void Tfrmmenu::timer_monta_menuTimer() {
    // The order matters: dm is tested before its connection is touched, and off-line the server is
    // not asked at all.
    if (em_modo_frente_caixa() || !dm || !dm->Firebird.connected()) {
        return;
    }
    if (!reabre_usuario_sistema(dm->Firebird, dm->dspusuario_sistema, dm->qryusuario_sistema)) {
        return;
    }
    // Draws only for a user with the setting at "2" and only while icones_montados is empty, which
    // it is again after each monta_menu_privilegios. Without that test the shortcuts would be
    // rebuilt every 3 seconds.
    if (dm->qryusuario_sistema.isEmpty() ||
        dm->qryusuario_sistema.fieldByName("USA_ICONES_AREA_TRABALHO").asString() !=
            QLatin1String("2") ||
        !icones_montados.isEmpty()) {
        return;
    }
    if (!isMaximized() && !isFullScreen()) {
        return;  // the buttons are laid out over a window that spans the screen
    }
    monta_icones_area_trabalho();
}

// Places the shortcuts row by row. A width of 1000 gives (1000 - 15) / 180 = 5.47 columns, and
// five fit: x = 10, 180, 350, 520 and 690. The sixth starts the next row at 15, 105.
std::vector<QPoint> posicoes_icones_area_trabalho(int largura_figura, int quantidade) {
    const double colunas = (largura_figura - 15) / 180.0;
    std::vector<QPoint> r;
    int contador = 0;
    int topo = 10;
    int esquerda = 10;
    for (int i = 0; i < quantidade; ++i) {
        r.emplace_back(esquerda, topo);
        // contador is the number already placed in this row before the current one, so + 2 asks
        // whether one more would fit after it. A very narrow figure still gets one shortcut in
        // each row.
        if (contador + 2 > colunas) {
            contador = 0;
            esquerda = 15;
            topo += 95;
        } else {
            ++contador;
            esquerda += 170;
        }
    }
    return r;
}

void Tfrmmenu::remove_icones_area_trabalho() {
    for (QToolButton* b : image1_->findChildren<QToolButton*>()) {
        // The ten characters compared are the whole prefix "sb_desktop", which the shortcuts'
        // object names start with; other buttons on the image are left alone.
        if (b->objectName().left(10) == QLatin1String("sb_desktop")) {
            delete b;
        }
    }
    icones_montados.clear();
}

void Tfrmmenu::monta_icones_area_trabalho() {
    // Cleared here as well, so that a second call does not lay new buttons over the old ones.
    for (QToolButton* b : image1_->findChildren<QToolButton*>()) {
        if (b->objectName().left(10) == QLatin1String("sb_desktop")) {
            delete b;
        }
    }
    if (verifica_campo_existe(dm->Firebird, QStringLiteral("CAD_PRIVILEGIO_ACESSO"),
                              QStringLiteral("MOSTRA_ATALHO_DESKTOP"))) {
        // The conditions on T in the WHERE clause drop privileges without a matching screen,
        // despite the outer join, so NOME always comes from an existing row of CAD_TELA_SISTEMA.
        db::Statement st(dm->Firebird,
                         "SELECT T.CADASTRO, T.NOME, P.DESCRICAO_ATALHO\n"
                         "FROM CAD_PRIVILEGIO_ACESSO P\n"
                         "LEFT OUTER JOIN CAD_TELA_SISTEMA T \n"
                         "ON(T.CADASTRO = P.TELA_SISTEMA)\n"
                         "WHERE P.EMPRESA = :EMPRESA\n"
                         "AND P.USUARIO_SISTEMA = :USUARIO_SISTEMA\n"
                         "AND P.MOSTRA_ATALHO_DESKTOP = 'Sim'\n"
                         "AND T.BLOQUEADO = '1'\n"
                         "AND T.INATIVO = '1'");
        st.param("EMPRESA") = empresa_atual;
        st.param("USUARIO_SISTEMA") = dm->qryusuario_sistema.fieldByName("CADASTRO").asInteger();
        st.execute();
        std::vector<std::pair<QString, QString>> atalhos;  // entry, text
        while (st.next()) {
            // Removes the "frm" prefix, leaving the entry's name. The rows are gathered first
            // because the positions can be worked out only once their number is known.
            atalhos.emplace_back(st.field(1).asString().trimmed().mid(3, 62),
                                 st.field(2).asString());
        }
        st.close();
        const auto posicoes =
            posicoes_icones_area_trabalho(image1_->width(), static_cast<int>(atalhos.size()));
        const QString icones = junta_caminho(
            junta_caminho(diretorio_programa, QStringLiteral("picture")), QStringLiteral("icones"));
        for (std::size_t i = 0; i < atalhos.size(); ++i) {
            const QString& entrada = atalhos[i].first;
            auto* b = new QToolButton(image1_);
            b->setObjectName(QStringLiteral("sb_desktop_") + entrada);
            b->setGeometry(QRect(posicoes[i], QSize(150, 70)));
            // The carriage return is the break quebra_texto_atalho puts in; a QToolButton needs a
            // newline to start a second line.
            b->setText(quebra_texto_atalho(atalhos[i].second)
                           .replace(QLatin1Char('\r'), QLatin1Char('\n')));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            QString figura = junta_caminho(
                icones, QStringLiteral("sb_desktop_") + entrada + QStringLiteral(".bmp"));
            // A shortcut without a picture of its own gets the common one.
            if (!QFileInfo::exists(figura)) {
                figura = junta_caminho(icones, QStringLiteral("sb_desktop_padrao.bmp"));
            }
            b->setIcon(QIcon(figura));
            b->setAutoRaise(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("color: white;"));
            // A shortcut whose screen has no menu entry here is shown without an action; the
            // catalogue's letter case may differ from the entry's name.
            const QString acao_entrada = entrada.toLower();
            if (entradas_.count(acao_entrada) != 0) {
                connect(b, &QToolButton::clicked, this, [this, acao_entrada] {
                    ui::Janela::executa([this, acao_entrada] { executa_entrada(acao_entrada); });
                });
            }
            b->show();
        }
    }
    // Set even when the column is missing or no shortcut was found, so that the timer does not
    // repeat the search on each tick.
    icones_montados = QStringLiteral("sim");
}

}  // namespace zx
