#pragma once
// The blinking birthday line of the till's customer blocks: with the company's
// MOSTRA_ANIVERSARIO_CLIENTE_CF on, a customer born in this month gets the month's birthday
// message, blinking every 500 ms until another customer is sought.

#include <QObject>
#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace zx {

class AniversarioFrenteCaixa : public QObject {
    Q_OBJECT

public:
    // The line is made in `janela`; the window places it.
    explicit AniversarioFrenteCaixa(QWidget* janela);

    QLabel* lblaniversario;
    QTimer* Timer1;

    // Starts the blinking for a customer born on `nascimento` (dd/MM/yyyy), when the company
    // shows birthdays and the date falls in this month.
    void mostra(const QString& nascimento);
    // Stops the blinking and hides the line.
    void para();
    // One tick: the line shows or hides.
    void Timer1Timer();
};

}  // namespace zx
