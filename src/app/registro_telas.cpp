#include "app/registro_telas.h"

#include <QDialog>

#include <map>

namespace zx {
namespace {

std::map<QString, FabricaTela>& fabricas() {
    static std::map<QString, FabricaTela> m;
    return m;
}

}  // namespace

void registerScreen(const QString& nome_tela, FabricaTela fabrica) {
    fabricas()[nome_tela.toLower()] = std::move(fabrica);
}

void unregisterScreen(const QString& nome_tela) {
    fabricas().erase(nome_tela.toLower());
}

bool telaRegistrada(const QString& nome_tela) {
    return fabricas().count(nome_tela.toLower()) != 0;
}

QStringList telasRegistradas() {
    QStringList nomes;
    for (const auto& [nome, fabrica] : fabricas()) {
        nomes << nome;
    }
    return nomes;
}

std::unique_ptr<QDialog> criaTela(const QString& nome_tela, QWidget* parent) {
    const auto it = fabricas().find(nome_tela.toLower());
    if (it == fabricas().end()) {
        return nullptr;
    }
    return it->second(parent);
}

}  // namespace zx
