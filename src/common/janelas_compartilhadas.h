#pragma once
// Shared dialogs that the shell calls but that live in other units. The program sets these
// at start-up; an unset one behaves as the dialog closed without confirming.

#include <QString>

#include <functional>

class QWidget;

namespace zx {

// Server-location dialog: may set `diretorio_servidor` (written to the INI file),
// `modo_off_line` and `confirmado`.
inline std::function<void()> mostra_configuracao_servidor;
// Administrator password dialog: sets `senha_prevencao_confirmada`.
inline std::function<void()> mostra_senha_prevencao;
// Technical-intervention password window: sets `senha_prevencao_confirmada`.
inline std::function<void()> mostra_senha_intervencao_tecnica;
// Favourite screens window (edits CAD_REGISTRO_TELA_FAVORITO of the logged user).
inline std::function<void()> mostra_favoritos;
// Update-mode notice window.
inline std::function<void()> mostra_aviso_modo_atualizacao;
// NF-e certificate expiry check of the logged company.
inline std::function<void()> verifica_validade_certificado_nfe;
// At login: the company's registration opened on its own row when the logged company has no
// city (nor so a state), since no NF-e can be generated without them.
inline std::function<void(QWidget* pai)> pede_cidade_empresa;
// Opens a file with the desktop's program for it (the update log); unset: the desktop service.
inline std::function<void(const QString&)> abre_arquivo;

// Shows the password window and answers whether it confirmed (never without asking).
bool confirma_senha_prevencao();
bool confirma_senha_intervencao_tecnica();

}  // namespace zx
