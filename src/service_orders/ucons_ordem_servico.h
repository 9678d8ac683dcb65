#pragma once
// "Consulta das Ordens de Serviço": the company's orders (never the replaced versions), opening on
// the 19 highest numbers, searched by number, customer (F2), emission (F3) or equipment (F4, only
// with filtro_relatorio "EQUIPAMENTO"), filtered by status, handing the number back in
// codigo_retorno; "Gerar Arquivo" writes the listed orders to a CSV file.

#include <QDate>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace zx::ordem_servico {

std::unique_ptr<QDialog> cria_consulta_ordem_servico(QWidget* pai);
void registra_consulta_ordem_servico();

// The CSV file of a day: "ordens_servico_dd_mm_yyyy.csv" in the folder.
QString caminho_csv_ordens_servico(const QString& pasta, const QDate& dia);

}  // namespace zx::ordem_servico
