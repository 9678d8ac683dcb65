#pragma once
// The conditions grid of the sales filter dialogs: a check box per condition with its fields on
// its row, shown only while the box is checked (the first one then focused); code fields take
// digits only, typed or pasted.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace zx {

class OpcoesFiltro : public QObject {
public:
    // The controls are made children of `janela` and placed into `grade`.
    OpcoesFiltro(QWidget* janela, QGridLayout* grade);

    // A condition on a new row.
    QCheckBox* caixa(const char* nome, const QString& legenda);
    // A field of the current row's condition.
    QLineEdit* edit(const char* nome, QCheckBox* dono, bool codigo);
    void adiciona(QWidget* campo, QCheckBox* dono);
    // A "..." lookup button of the row; its click runs `acao` through the windows' error handling.
    QToolButton* consulta(const char* nome, QCheckBox* dono, std::function<void()> acao);
    // Every condition unchecked, its fields emptied (lists on their first item) and hidden.
    void limpa();
    const std::vector<QWidget*>& campos(QCheckBox* dono) { return campos_[dono]; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QWidget* janela_;
    QGridLayout* grade_;
    int linha_ = 0;
    int coluna_ = 1;
    std::map<QCheckBox*, std::vector<QWidget*>> campos_;
    std::set<QObject*> codigos_;
};

}  // namespace zx
