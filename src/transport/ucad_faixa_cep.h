#pragma once
// "Cadastro de Regras de Cálculo do Valor do Transporte": a freight rule per range of recipient
// postcodes, with its fixed values by weight band, its price per kilogram above the last band and
// the extra charges of collection and redelivery copies.

#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace zx::transporte {

extern const QString kTelaFaixaCep;

std::unique_ptr<QDialog> cria_tela_faixa_cep(QWidget* pai);
void registra_tela_faixa_cep();

}  // namespace zx::transporte
