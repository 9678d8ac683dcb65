#pragma once
// The system settings window: the company row's switches page by page, through three datasets
// (general, services, purchases) saved in one transaction.

#include <QString>

#include <functional>

class QWidget;

namespace zx::admin {

// Where the window's pictures are chosen: the file dialog when unset (tests answer it).
inline std::function<QString(QWidget* janela, const QString& filtro)> escolhe_imagem;

void registra_tela_empresa_configuracoes();

}  // namespace zx::admin
