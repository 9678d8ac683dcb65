#pragma once
// A stand-in of the text-mode printing form for the tests of the windows that hand it a
// document: its buttons, named as the real form's, record the click with the document number
// handed over ("btnordem_compra 7"), and nothing is printed.

#include "app/registro_telas.h"
#include "common/uglobal.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <memory>

namespace zx::test {

class ImpressaoDosSubstituta {
public:
    explicit ImpressaoDosSubstituta(QStringList botoes = {QStringLiteral("btnpedido_compra"),
                                                          QStringLiteral("btnordem_compra")}) {
        registerScreen(
            QStringLiteral("frmimprimir_dos"),
            [this, botoes](QWidget* pai) -> std::unique_ptr<QDialog> {
                auto d = std::make_unique<QDialog>(pai);
                d->setObjectName(QStringLiteral("frmimprimir_dos"));
                for (const QString& nome : botoes) {
                    auto* b = new QPushButton(d.get());
                    b->setObjectName(nome);
                    QObject::connect(b, &QPushButton::clicked, [this, nome] {
                        cliques.append(nome + QLatin1Char(' ') + QString::number(numero_documento));
                    });
                }
                return d;
            });
    }
    ~ImpressaoDosSubstituta() { unregisterScreen(QStringLiteral("frmimprimir_dos")); }
    ImpressaoDosSubstituta(const ImpressaoDosSubstituta&) = delete;
    ImpressaoDosSubstituta& operator=(const ImpressaoDosSubstituta&) = delete;

    QStringList cliques;
};

}  // namespace zx::test
