<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Dialogs</name>
    <message>
        <source>quorvel01のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About quorvel01</translation>
    </message>
    <message>
        <source>超臨界(&amp;P)</source>
        <translation>Su&amp;percritical</translation>
    </message>
    <message>
        <source>亜臨界(&amp;B)</source>
        <translation>Su&amp;bcritical</translation>
    </message>
    <message>
        <source>終点から続ける(&amp;F)</source>
        <translation>&amp;Follow ends</translation>
    </message>
    <message>
        <source>描画(&amp;D)</source>
        <translation>&amp;Draw</translation>
    </message>
    <message>
        <source>重ねて描画(&amp;O)</source>
        <translation>Draw &amp;over</translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>図をコピー(&amp;Y)</source>
        <translation>Cop&amp;y image</translation>
    </message>
    <message>
        <source>図を保存(&amp;S)...</source>
        <translation>&amp;Save image...</translation>
    </message>
    <message>
        <source>線形化</source>
        <translation>Linearisation</translation>
    </message>
    <message>
        <source>線の意味</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>実行の色</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>分岐図</source>
        <translation>Bifurcation diagram</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>描画</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Nullclineを表示</source>
        <translation>Nullclines</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>遅</source>
        <translation>−</translation>
    </message>
    <message>
        <source>速</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About quorvel01...</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>平衡点 (0, 0)</source>
        <translation>Equilibrium (0, 0)</translation>
    </message>
    <message>
        <source>固有値 λ = A ± i = %1 ± i</source>
        <translation>Eigenvalues λ = A ± i = %1 ± i</translation>
    </message>
    <message>
        <source>型: 安定焦点</source>
        <translation>Type: stable focus</translation>
    </message>
    <message>
        <source>型: 弱い焦点（非双曲型）</source>
        <translation>Type: weak focus (non-hyperbolic)</translation>
    </message>
    <message>
        <source>型: 不安定焦点</source>
        <translation>Type: unstable focus</translation>
    </message>
    <message>
        <source>周期軌道: あり、安定（A &gt; 0）
半径 √A = %1、周期 2π = %2
乗数 e^(−4πA) = %3</source>
        <translation>Cycle: yes, stable (A &gt; 0)
radius √A = %1, period 2π = %2
multiplier e^(−4πA) = %3</translation>
    </message>
    <message>
        <source>周期軌道: なし（A ≤ 0）
どの軌道も原点へ減衰</source>
        <translation>Cycle: none (A ≤ 0)
every orbit decays to the origin</translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 周期軌道へ近づく</source>
        <translation>Last run (A = %1): nears the cycle</translation>
    </message>
    <message>
        <source>振幅 %1（√A = %2、差 %3）</source>
        <translation>amplitude %1 (√A = %2, diff. %3)</translation>
    </message>
    <message>
        <source>周期 %1（2π = %2、差 %3）</source>
        <translation>period %1 (2π = %2, diff. %3)</translation>
    </message>
    <message>
        <source>—（まだ実行がありません。描画すると測定します）</source>
        <translation>— (no run yet; Draw measures one)</translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3)</source>
        <translation>Run %1: start (%2, %3)</translation>
    </message>
    <message>
        <source>ほか %1 本（色は順に繰り返し）</source>
        <translation>%1 more (the colours repeat)</translation>
    </message>
    <message>
        <source>A = %1（%2 … %3）</source>
        <translation>A = %1 (%2 … %3)</translation>
    </message>
    <message>
        <source>最後の実行（測定値、理論値、差）</source>
        <translation>Last run (measured, exact, diff.)</translation>
    </message>
    <message>
        <source>測定中…（実行が終わると表示します）</source>
        <translation>Measuring… (shown when the run ends)</translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 原点へ減衰</source>
        <translation>Last run (A = %1): decays to the origin</translation>
    </message>
    <message>
        <source>振幅 —、周期 —</source>
        <translation>amplitude —, period —</translation>
    </message>
    <message>
        <source>x_max, x_minの値が不正です</source>
        <translation>Invalid x_max, x_min</translation>
    </message>
    <message>
        <source>y_max, y_minの値が不正です</source>
        <translation>Invalid y_max, y_min</translation>
    </message>
    <message>
        <source>t_maxの値が不正です</source>
        <translation>Invalid t_max</translation>
    </message>
    <message>
        <source>画像をクリップボードにコピー</source>
        <translation>Copy image to clipboard</translation>
    </message>
    <message>
        <source>画像を PNG ファイルに保存...</source>
        <translation>Save image as PNG file...</translation>
    </message>
    <message>
        <source>アニメーションとして保存...</source>
        <translation>Save as animation...</translation>
    </message>
    <message>
        <source>データを CSV ファイルに保存...</source>
        <translation>Save data as CSV file...</translation>
    </message>
    <message>
        <source>方向場を表示</source>
        <translation>Show direction field</translation>
    </message>
    <message>
        <source>分岐図を表示...</source>
        <translation>Show bifurcation diagram...</translation>
    </message>
    <message>
        <source>SVG/PDF として保存...</source>
        <translation>Save as SVG/PDF...</translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>アニメーションを保存</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>アニメーション (*.gif *.webp)</source>
        <translation>Animations (*.gif *.webp)</translation>
    </message>
    <message>
        <source>データを保存</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>SVG/PDF として保存</source>
        <translation>Save as SVG/PDF</translation>
    </message>
    <message>
        <source>SVG 画像、PDF 文書 (*.svg *.pdf)</source>
        <translation>SVG images, PDF documents (*.svg *.pdf)</translation>
    </message>
    <message>
        <source>ファイルに保存できませんでした。</source>
        <translation>Could not save the file.</translation>
    </message>
    <message>
        <source>名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm、.svg、.pdf）。</source>
        <translation>The name&apos;s extension gives no image format (.png, .jpg, .jpeg, .bmp, .ppm, .svg, .pdf).</translation>
    </message>
    <message>
        <source>名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。</source>
        <translation>The name&apos;s extension gives no animation format (.gif, .webp).</translation>
    </message>
    <message>
        <source>このフォルダーには、ファイルを丸ごと置き換えるための一時ファイルを作れません。</source>
        <translation>This folder does not allow the temporary file needed to replace the file whole.</translation>
    </message>
    <message>
        <source>書き込み禁止のファイルです。</source>
        <translation>The file is write-protected.</translation>
    </message>
    <message>
        <source>ファイルの所有者とグループを保てません。</source>
        <translation>The file&apos;s owner and group cannot be kept.</translation>
    </message>
    <message>
        <source>読み出す側のいない FIFO です。</source>
        <translation>A FIFO with no reader.</translation>
    </message>
    <message>
        <source>アニメーションが %1 フレームになり、上限の %2 フレームを超えます。
スピードバーを速い側（右）へ動かして描き直すか、重ねて描く軌道を減らしてください。</source>
        <translation>The animation would have %1 frames, over the limit of %2 frames.
Move the speed bar towards fast (right) and draw again, or overlay fewer runs.</translation>
    </message>
    <message>
        <source>クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。
描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。</source>
        <translation>A click draws a run from that point as x(0), y(0) over the picture.
Draw clears the plots first. Right click: copy, save, direction field.</translation>
    </message>
    <message>
        <source>図を消して x(0), y(0) から軌道を描きます。
描画中は Esc で残りをすぐに描きます。</source>
        <translation>Clears the plots and draws a run from x(0), y(0).
While it draws, Esc draws the rest at once.</translation>
    </message>
    <message>
        <source>アニメーションを作っています…</source>
        <translation>Making the animation…</translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、画面で約 %3 秒</source>
        <translation>Speed %1: %2 steps, about %3 s on screen</translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、画面で約 %3 秒（Nullcline の %4 秒を含む）</source>
        <translation>Speed %1: %2 steps, about %3 s on screen (with %4 s of nullclines)</translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、待たずに描画</source>
        <translation>Speed %1: %2 steps, drawn without waiting</translation>
    </message>
    <message>
        <source>安定焦点: 指数的に速く r ~ C e^(At)</source>
        <translation>stable focus: fast, exponential r ~ C e^(At)</translation>
    </message>
    <message>
        <source>弱い焦点: 代数的に遅く r = r0/√(1 + 2r0²t)</source>
        <translation>weak focus: slow, algebraic r = r0/√(1 + 2r0²t)</translation>
    </message>
    <message>
        <source>半径 r(%1) = %2
（理論値 %3、差 %4）</source>
        <translation>radius r(%1) = %2
(exact %3, diff. %4)</translation>
    </message>
    <message>
        <source>回転周期 %1（2π = %2、差 %3）</source>
        <translation>turn %1 (2π = %2, diff. %3)</translation>
    </message>
    <message>
        <source>回転周期 —</source>
        <translation>turn —</translation>
    </message>
    <message>
        <source>（短い実行: 正の x 軸を 2 回横切る前に終了）</source>
        <translation>(short run: ended before crossing the positive x axis twice)</translation>
    </message>
    <message>
        <source>（始点が平衡点 (0, 0) で、動かない）</source>
        <translation>(starts at the equilibrium (0, 0) and stays)</translation>
    </message>
    <message>
        <source>（r が 0 に丸められ、回転が止まった）</source>
        <translation>(r rounded to 0: the turning stopped)</translation>
    </message>
    <message>
        <source>（数値解が発散: 速度を遅くして刻み幅を小さく）</source>
        <translation>(diverged: slow the speed for a smaller step)</translation>
    </message>
    <message>
        <source>安定な平衡点 x = 0</source>
        <translation>stable equilibrium x = 0</translation>
    </message>
    <message>
        <source>不安定な平衡点 x = 0</source>
        <translation>unstable equilibrium x = 0</translation>
    </message>
    <message>
        <source>安定な周期軌道 x = ±√A</source>
        <translation>stable cycle x = ±√A</translation>
    </message>
    <message>
        <source>いまの A</source>
        <translation>current A</translation>
    </message>
    <message>
        <source>実行ごとの測定振幅</source>
        <translation>measured amplitude of each run</translation>
    </message>
    <message>
        <source>← →: 0.01、Shift+← → / PageUp PageDown: 0.1、Home End: 両端</source>
        <translation>← →: 0.01, Shift+← → / PageUp PageDown: 0.1, Home End: the ends</translation>
    </message>
    <message>
        <source>（入力の %1 から 0.01 刻みの値へ）</source>
        <translation>(%1 as typed, to a step of 0.01)</translation>
    </message>
    <message>
        <source>分岐図のデータを CSV ファイルに保存...</source>
        <translation>Save diagram data as CSV file...</translation>
    </message>
    <message>
        <source>A を動かすアニメーションとして保存...</source>
        <translation>Save as animation sweeping A...</translation>
    </message>
    <message>
        <source>A を %1 から %2 まで動かしています…</source>
        <translation>Sweeping A from %1 to %2…</translation>
    </message>
    <message>
        <source>安定な周期軌道（外側）</source>
        <translation>stable cycle (outer)</translation>
    </message>
    <message>
        <source>不安定な周期軌道（内側）</source>
        <translation>unstable cycle (inner)</translation>
    </message>
    <message>
        <source>周期軌道の折れ A = −1/4</source>
        <translation>fold of the cycles A = −1/4</translation>
    </message>
    <message>
        <source>原点と外側の周期軌道が共存する範囲</source>
        <translation>origin and outer cycle coexist</translation>
    </message>
    <message>
        <source>追従した振幅の軌跡（1 歩に 1 点）</source>
        <translation>followed amplitudes (a dot a step)</translation>
    </message>
    <message>
        <source>型: 弱い焦点（非双曲型）
r&apos; ≈ r³ &gt; 0: ゆっくり外へ離れる</source>
        <translation>Type: weak focus (non-hyperbolic)
r&apos; ≈ r³ &gt; 0: slowly moves out</translation>
    </message>
    <message>
        <source>外側の周期軌道: 安定、周期 2π
半径 %1、乗数 %2</source>
        <translation>Outer cycle: stable, period 2π
radius %1, multiplier %2</translation>
    </message>
    <message>
        <source>内側の周期軌道: 不安定、周期 2π
半径 %1、乗数 %2</source>
        <translation>Inner cycle: unstable, period 2π
radius %1, multiplier %2</translation>
    </message>
    <message>
        <source>周期軌道: 1 本、半安定（A = −1/4 の折れ）
半径 %1、乗数 %2</source>
        <translation>Cycle: one, half-stable (fold A = −1/4)
radius %1, multiplier %2</translation>
    </message>
    <message>
        <source>内側の周期軌道: なし（A = 0 で原点へ縮んだ）</source>
        <translation>Inner cycle: none (shrank into 0 at A = 0)</translation>
    </message>
    <message>
        <source>周期軌道: なし（A &lt; −1/4）
どの軌道も原点へ減衰</source>
        <translation>Cycle: none (A &lt; −1/4)
every orbit decays to the origin</translation>
    </message>
    <message>
        <source>A = −1/4 で周期軌道の対が生まれる（折れ）</source>
        <translation>a pair of cycles is born at A = −1/4 (fold)</translation>
    </message>
    <message>
        <source>A = −1/4 で 2 本が合体して消える（折れ）</source>
        <translation>the two merge and vanish at A = −1/4 (fold)</translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 外側の周期軌道へ</source>
        <translation>Last run (A = %1): to the outer cycle</translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 内側の周期軌道の上</source>
        <translation>Last run (A = %1): on the inner cycle</translation>
    </message>
    <message>
        <source>振幅 %1（半径 %2、差 %3）</source>
        <translation>amplitude %1 (radius %2, diff. %3)</translation>
    </message>
    <message>
        <source>内側の周期軌道（半径 %1）の内側から</source>
        <translation>from inside the inner cycle (radius %1)</translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 周期軌道</source>
        <translation>Run %1: start (%2, %3) → cycle</translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 原点</source>
        <translation>Run %1: start (%2, %3) → origin</translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 内側の軌道</source>
        <translation>Run %1: start (%2, %3) → inner cycle</translation>
    </message>
    <message>
        <source>振幅 %1（半径 %2）</source>
        <translation>amplitude %1 (radius %2)</translation>
    </message>
    <message>
        <source>r(%1) = %2（理論値 %3）</source>
        <translation>r(%1) = %2 (exact %3)</translation>
    </message>
    <message>
        <source>ﾚﾃﾞｨ</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示
ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Show the program&apos;s information, version and copyright
About</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示
終了</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1 が見つかりませんでした。</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <source>空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。</source>
        <translation>Failed to create an empty document.</translation>
    </message>
    <message>
        <source>%1 を開けませんでした。(%2)</source>
        <translation>Could not open %1. (%2)</translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。</source>
        <translation>Internal application error.</translation>
    </message>
    <message>
        <source>数字を入力してください。</source>
        <translation>Enter a number.</translation>
    </message>
</context>
</TS>
