#pragma once
// The filter controls the importer members share: the "Por Número" / "Por Período" choice, the
// period box with its two dates and its "Filtrar", and the reading of those dates.

#include "platform/db/clientdataset.h"

#include <QDate>
#include <QString>

#include <functional>
#include <utility>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace zx {

// A column of a member's working table.
db::FieldDef coluna_importacao(const char* nome, db::ColumnInfo::Type tipo, int tamanho = 0);

// The radio group `rgopcao_importacao` with "Por Número" (_0) and "Por Período" (_1); a click
// on either runs `escolha`.
struct OpcaoImportacao {
    QGroupBox* grupo = nullptr;
    QRadioButton* numero = nullptr;
    QRadioButton* periodo = nullptr;
};
OpcaoImportacao monta_opcao_importacao(QWidget* dono, const QString& titulo, const std::function<void()>& escolha);

// The box `gbperiodo` with "Data Inicial", "Data Final" and its "Filtrar" (`btnfiltrar_periodo`).
struct PeriodoImportacao {
    QGroupBox* grupo = nullptr;
    QLineEdit* inicial = nullptr;
    QLineEdit* final_ = nullptr;
};
PeriodoImportacao monta_periodo_importacao(QWidget* dono, const QString& titulo, const std::function<void()>& filtrar);
// Both dates, or the system's message on the first that does not convert (focused) and the
// silent abort.
std::pair<QDate, QDate> le_periodo_importacao(const PeriodoImportacao& periodo);

// The invoice customer's name the importer shows.
QString cliente_janela_importacao(const QWidget* janela);

}  // namespace zx
