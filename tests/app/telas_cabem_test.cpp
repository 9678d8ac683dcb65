// Every registered screen fits a 1366x768 screen (this entry runs on an offscreen screen of that
// size, tela_1366x768.json): opened as the menu opens it, its frame lies inside the screen's
// available area and every enabled button can be seen whole, on every page of its tabs. A button
// inside a scroll area counts once the area is scrolled to it, as focusing it does; buttons in
// the cells of a grid scroll with their rows and are left out. Windows a screen opens as it
// shows (a lookup, a message) are held to the same rule.

#include "app/inicializacao.h"
#include "app/registro_telas.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "admin/registro_admin.h"
#include "printing/telas_impressao.h"
#include "registrations/registro_cadastros.h"
#include "forms/udestino.h"
#include "main/telas_zentorix.h"
#include "sales/gerenciar_nfe.h"
#include "support/janela_teste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <vector>

namespace zx {
namespace {

QRect global(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The part of `w` its ancestors up to its window let show, in global coordinates.
QRect parteVisivel(QWidget* w) {
    QRect r = global(w);
    for (QWidget* p = w->parentWidget(); p && !w->isWindow(); p = p->parentWidget()) {
        r &= global(p);
        if (p->isWindow()) {
            break;
        }
    }
    return r;
}

bool emGrade(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p)) {
            return true;
        }
    }
    return false;
}

void rolaAte(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(w, 0, 0);
        }
    }
}

// What of the window's buttons, as they stand, cannot be seen on `tela`.
void confereBotoes(QWidget* janela, const QRect& tela, QStringList& falhas, int& botoes) {
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (b->window() != janela || !b->isVisible() || !b->isEnabled() || emGrade(b)) {
            continue;
        }
        rolaAte(b);
        QCoreApplication::processEvents();
        ++botoes;
        const QRect r = global(b);
        const QString nome = b->objectName().isEmpty() ? b->text() : b->objectName();
        if (!tela.contains(r)) {
            falhas << QStringLiteral("button %1 at %2,%3 %4x%5 off the screen")
                          .arg(nome)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        } else if (parteVisivel(b) != r) {
            falhas << QStringLiteral("button %1 cut by its container").arg(nome);
        }
    }
}

struct Linha {
    QString janela;
    QSize moldura;
    int botoes = 0;
    QStringList falhas;
};

Linha confereJanela(QWidget* janela, const QRect& tela) {
    Linha l;
    l.janela = janela->objectName();
    QCoreApplication::processEvents();
    const QRect moldura = janela->frameGeometry();
    l.moldura = moldura.size();
    if (!tela.contains(moldura)) {
        l.falhas << QStringLiteral("frame %1,%2 %3x%4 outside the screen")
                        .arg(moldura.x())
                        .arg(moldura.y())
                        .arg(moldura.width())
                        .arg(moldura.height());
    }
    // The title the window system gets is the window's own caption, nothing added.
    if (janela->windowTitle().isEmpty()) {
        l.falhas << QStringLiteral("no caption");
    } else if (janela->windowHandle() && janela->windowHandle()->title() != janela->windowTitle()) {
        l.falhas << QStringLiteral("title \"%1\"").arg(janela->windowHandle()->title());
    }
    // A lookup opens at its own size, never cut down to the screen's: one held to the whole
    // width had its "Sair" cut by the window manager's border.
    if (janela->objectName().startsWith(QLatin1String("frmcons_")) &&
        (moldura.width() >= tela.width() ||
         janela->findChild<QScrollArea*>(QStringLiteral("rolagem_janela"), Qt::FindDirectChildrenOnly))) {
        l.falhas << QStringLiteral("lookup as wide as the screen");
    }
    confereBotoes(janela, tela, l.falhas, l.botoes);
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
        if (abas->window() != janela || !abas->isVisible()) {
            continue;
        }
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (i != atual && abas->isTabEnabled(i) && abas->isTabVisible(i)) {
                abas->setCurrentIndex(i);
                QCoreApplication::processEvents();
                confereBotoes(janela, tela, l.falhas, l.botoes);
            }
        }
        abas->setCurrentIndex(atual);
    }
    l.falhas.removeDuplicates();
    return l;
}

// Lookups that close as they open when handed nothing to show: no cheque or title restricts
// the customer, the vehicle has no customers (the person lookup opens in its place).
const QStringList kFechamSozinhas = {
    QStringLiteral("frmcons_cliente_veiculo"), QStringLiteral("frmcons_situacao_cheque_contas_pagar"),
    QStringLiteral("frmcons_situacao_cheque_contas_receber"), QStringLiteral("frmcons_situacao_financeira_cliente")};

class TelasCabemTest : public test::JanelaTest {
protected:
    // Each registered screen `escolhe` takes, opened as the menu opens it with what the screens
    // that work on a record are handed (a customer, a product, the e-mail account, the
    // prevention password given); each window it shows checked.
    std::vector<Linha> percorre(const QRect& area, const std::function<bool(const QString&)>& escolhe) {
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE) VALUES (5, 'CLIENTE', 1, '2')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, INATIVO) VALUES (1, 40, 'ALICATE', 'UN', '1')");
        const auto entrega = [] {
            cliente_selecionado = 5;
            pessoa_historico = 5;
            produto_historico = 40;
            conta_email_envio = 1;
        };
        mostra_senha_prevencao = [] { senha_prevencao_confirmada = true; };
        std::vector<Linha> tabela;
        for (const TelaRegistrada& t : telasRegistradas()) {
            // The text-mode printing form works unseen: it has no size to fit.
            if (t.nome == QLatin1String("frmimprimir_dos") || !escolhe(t.nome)) {
                continue;
            }
            entrega();
            auto tela = criaTela(t.nome);
            EXPECT_NE(tela, nullptr) << t.nome.toStdString();
            if (!tela) {
                continue;
            }
            std::vector<std::function<void(test::Driver&)>> roteiros(
                8, [&](test::Driver& d) {
                    tabela.push_back(confereJanela(d.janela(), area));
                    // A window that insists on an answer before it closes is let go all the same.
                    auto* janela = qobject_cast<QDialog*>(d.janela());
                    if (janela && (janela->reject(), janela->isVisible())) {
                        janela->done(QDialog::Rejected);
                    }
                });
            const QStringList abertas = test::comJanelas([&] { tela->exec(); }, roteiros);
            if (!abertas.contains(tela->objectName()) && !kFechamSozinhas.contains(t.nome)) {
                Linha l;
                l.janela = t.nome;
                l.falhas << QStringLiteral("did not open: ") + test::mensagens().join(QStringLiteral(" / "));
                tabela.push_back(l);
            }
            test::mensagens();
        }
        mostra_senha_prevencao = nullptr;
        cliente_selecionado = pessoa_historico = produto_historico = conta_email_envio = 0;
        return tabela;
    }
    // The table printed; the rows that failed.
    static int relata(const std::vector<Linha>& tabela, QString& texto) {
        int falhas = 0;
        for (const Linha& l : tabela) {
            falhas += l.falhas.isEmpty() ? 0 : 1;
            texto += QStringLiteral("%1 %2x%3 %4 buttons  %5\n")
                         .arg(l.janela, -48)
                         .arg(l.moldura.width(), 4)
                         .arg(l.moldura.height(), -4)
                         .arg(l.botoes, 3)
                         .arg(l.falhas.isEmpty() ? QStringLiteral("ok") : l.falhas.join(QStringLiteral("; ")));
        }
        std::printf("%s", qPrintable(texto));
        return falhas;
    }
    static QRect area() {
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_EQ(screen->geometry().size(), QSize(1366, 768)) << "the entry runs on a 1366x768 screen";
        return screen->availableGeometry();
    }
};

TEST_F(TelasCabemTest, EveryScreenFitsTheAvailableAreaWithItsButtonsInSight) {
    registra_telas_programa();
    registra_telas_cadastros();
    registra_telas_admin();
    printing::registra_telas_impressao();
    registra_telas_vendas();
    const QRect tela = area();
    std::vector<Linha> tabela = percorre(tela, [](const QString&) { return true; });

    // The print-destination dialog every report opens.
    {
        TfrmDestino destino;
        std::vector<std::function<void(test::Driver&)>> roteiros(
            1, [&](test::Driver& d) { tabela.push_back(confereJanela(d.janela(), tela)); });
        test::comJanelas([&] { destino.exec(); }, roteiros);
    }

    QString texto;
    const int falhas = relata(tabela, texto);
    EXPECT_GE(tabela.size(), telasRegistradas().size() - 1);
    EXPECT_EQ(falhas, 0) << texto.toStdString();
}

// Every lookup the program registers, those of the finance, stock, transport, point-of-sale and
// service-order modules too, opens at its own size inside the screen with its buttons in sight.
TEST_F(TelasCabemTest, EveryLookupOfTheProgramFitsWithItsButtonsInSight) {
    registra_telas_zentorix();
    QStringList consultas;
    const std::vector<Linha> tabela = percorre(area(), [&](const QString& nome) {
        const bool consulta = nome.startsWith(QLatin1String("frmcons_"));
        if (consulta) {
            consultas << nome;
        }
        return consulta;
    });
    QString texto;
    const int falhas = relata(tabela, texto);
    // Each one was seen, but for those that close as they open.
    for (const Linha& l : tabela) {
        consultas.removeAll(l.janela);
    }
    for (const QString& f : kFechamSozinhas) {
        consultas.removeAll(f);
    }
    EXPECT_GT(tabela.size(), 100u);
    EXPECT_EQ(consultas, QStringList{});
    EXPECT_EQ(falhas, 0) << texto.toStdString();
}

}  // namespace
}  // namespace zx
