#pragma once
// "Entrega Programada": the date and period a recipient's delivery is scheduled for.

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace zx::transporte {

// What the dialog shows of the invoice.
struct NotaEntregaProgramada {
    QString nota;          // number "/" series
    QString destinatario;  // the recipient's name
    QString endereco;      // street, number, district, city-state and postcode
};

struct EntregaProgramada {
    QDate data;
    QString periodo;  // "Manhã" or "Tarde"
};

// The date and period confirmed; nothing when the user cancelled.
std::optional<EntregaProgramada> pede_entrega_programada(QWidget* pai,
                                                         const NotaEntregaProgramada& nota);

}  // namespace zx::transporte
