#pragma once
// What the received and issued cheque reports share: the company's account row, the groups of
// their pages with the number of "Cheques", sets of boxes ticked one at a time and the plain
// message box.

#include "forms/relatorio.h"

#include <QString>

#include <string>
#include <vector>

class QCheckBox;

namespace zx::relatorios_financeiros {

// The frame of a cheque report: read whole by the report (its table under the alias CH), its
// rows counted as "Cheques", and the date list "Emissão", "Vencimento" and `terceira`, the due
// date chosen when the box is ticked.
forms::DeclaracaoRelatorio declaracao_cheques(const QString& tela, const QString& titulo,
                                              const forms::TipoData& terceira);

// Ticking one of the boxes unticks the others; unticking ticks nothing.
void caixas_exclusivas(const std::vector<QCheckBox*>& caixas);

// A group of the page on `codigo`, headed by it and `descricao`; its footer prints the number of
// "Cheques", "<descrição> ==>" and the sum of the values.
forms::GrupoRelatorio grupo_cheques(const QString& nome, const std::string& codigo,
                                    const char* descricao);

// An account of the company in use, compared on CH.CONTA.
forms::FiltroCodigo filtro_conta_cheques(const QString& legenda);

// The supplier of the cheques (CH.FORNECEDOR); F3 registers a person of any kind.
forms::FiltroCodigo filtro_fornecedor_cheques();

// The plain message box (not the "Atenção" one).
void caixa_mensagem(const QString& texto);

}  // namespace zx::relatorios_financeiros
