/*
 * Keeps one map from lower-case screen name to caption and factory, which every function here goes
 * through. Opening runs in layers: abre_tela_ou_avisa calls abreTela, which calls criaTela, which
 * runs the factory. A null window travels back up as false and ends in the message to the user.
 */
#include "app/registro_telas.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"

#include <QDialog>

#include <map>

namespace zx {
namespace {

struct Entrada {
    QString titulo;
    FabricaTela fabrica;
};

// Built on first use, so a registration made during static initialisation already finds the map.
std::map<QString, Entrada>& fabricas() {
    static std::map<QString, Entrada> m;
    return m;
}

}  // namespace

void registerScreen(const QString& nome_tela, FabricaTela fabrica) {
    registerScreen(nome_tela, {}, std::move(fabrica));
}

void registerScreen(const QString& nome_tela, const QString& titulo, FabricaTela fabrica) {
    // Registering a name again, in whatever case, replaces the earlier caption and factory.
    fabricas()[nome_tela.toLower()] = {titulo, std::move(fabrica)};
}

void unregisterScreen(const QString& nome_tela) {
    fabricas().erase(nome_tela.toLower());
}

bool telaRegistrada(const QString& nome_tela) {
    return fabricas().count(nome_tela.toLower()) != 0;
}

std::vector<TelaRegistrada> telasRegistradas() {
    std::vector<TelaRegistrada> lista;
    for (const auto& [nome, e] : fabricas()) {
        lista.push_back({nome, e.titulo});
    }
    return lista;
}

std::unique_ptr<QDialog> criaTela(const QString& nome_tela, QWidget* parent) {
    const auto it = fabricas().find(nome_tela.toLower());
    if (it == fabricas().end()) {
        return nullptr;
    }
    // A factory may itself return null, which callers cannot tell from an unregistered name.
    auto tela = it->second.fabrica(parent);
    // The pointer owns the window: one that deleted itself on close would be freed twice.
    if (tela) {
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return tela;
}

bool abreTela(const QString& nome_tela, QWidget* chamador) {
    auto tela = criaTela(nome_tela, chamador);
    if (!tela) {
        return false;
    }
    tela->exec();
    // Destroyed before the caller's state is restored, so nothing its destructor does can come
    // after that.
    tela.reset();
    if (chamador) {
        // The menu, a caller not named "frm..." or a closed connection takes the other branch,
        // where only the caption is put back.
        if (chamador->objectName().startsWith(QLatin1String("frm")) &&
            chamador->objectName() != QLatin1String("frmmenu") && dm && dm->Firebird.connected()) {
            restaura_tela(dm->Firebird, *chamador);
        } else {
            titulo_tela_atual = chamador->windowTitle();
        }
    }
    return true;
}

bool abre_tela_ou_avisa(const QString& nome_tela, const QString& titulo, QWidget* chamador) {
    if (abreTela(nome_tela, chamador)) {
        return true;
    }
    mostra_mensagem(QStringLiteral("A tela \"") + titulo +
                    QStringLiteral("\" ainda não está disponível nesta versão do sistema. Esta etapa foi deixada de lado."));
    return false;
}

}  // namespace zx
